// The search caps of core/util/Limits.h through the whole request path: a
// generated class at each cap and one step past it, with the text the
// request writes. At the cap the construct is rebuilt; past it the text
// stays sound (the same meaning written longer) or the method is listed,
// never text that does not compile. A search that no longer has a cap has
// its former boundary rows, which now rebuild on both sides.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/deserializer/ClassFileDeserializer.h"
#include "core/util/Limits.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/driver/QuietRequest.h"
#include "support/loader/MemoryBaseLoader.h"
#include "support/util/Outcome.h"
#include "support/util/SmallStack.h"

namespace {

std::string AsString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        count++;
    return count;
}

// The start of a method written as a listing.
const std::string LISTED = "  // ERROR //\n  static void ";

// The text of h/L, decompiled on a small stack; the request must end.
std::string Decompile(const Bytes& bytes)
{
    MemoryBaseLoader loader;
    loader.Add(wxT("h/L.class"), AsString(bytes));
    RequestResult result;
    RunOnSmallStack([&] { result = DecompileQuietly(loader, wxT("h/L.class")); });
    EXPECT_EQ("none", result.outcome.kind) << result.outcome;
    return result.text;
}

// The writer of h/L. Its methods share one "Code" entry: of two equal texts
// the reader's pool knows the later one only.
struct Writer : ClassFileWriter {
    unsigned int codeName;
    Writer() : codeName(Utf8("Code")) { SetClass("h/L"); }
};

Bytes Code(Writer& w, const Bytes& code, unsigned int maxStack, unsigned int maxLocals,
           const std::vector<Bytes>& table = {}, const std::vector<Bytes>& attributes = {})
{
    return w.Attribute(w.codeName, w.CodeBody(maxStack, maxLocals, code, table, attributes));
}

Bytes& Branch(Bytes& code, unsigned char opcode, long from, long to)
{
    return code.U1(opcode).U2(static_cast<unsigned int>(static_cast<std::uint16_t>(to - from)));
}

const unsigned char ILOAD_0 = 0x1a, ISTORE_1 = 0x3c, ILOAD_1 = 0x1b, IFLE = 0x9e, GOTO = 0xa7, BIPUSH = 0x10,
                    SIPUSH = 0x11, IRETURN = 0xac, RETURN = 0xb1, IINC = 0x84, ALOAD_0 = 0x2a, DUP = 0x59,
                    GETFIELD = 0xb4, PUTFIELD = 0xb5, ICONST_0 = 0x03, ICONST_1 = 0x04, IADD = 0x60,
                    GETSTATIC = 0xb2, DUP2 = 0x5c, IALOAD = 0x2e, IASTORE = 0x4f, INVOKESTATIC = 0xb8,
                    ASTORE_1 = 0x4c, ATHROW = 0xbf;

// --- ?: chains ----------------------------------------------------------------

// static int f(int x): x <= 0 tested n times, the way javac lays out
// x > 0 ? (x > 0 ? (... ? 100 : n - 1) ...) : 0: every branch first, then
// the innermost first value, then the second values from the innermost out,
// all jumping to one ireturn. The outermost ?:'s branch stands about 3n
// statements before its first value.
Bytes TernaryChain(unsigned int n)
{
    Writer w;
    long first = 4L * n;
    auto label = [&](unsigned int j) { return first + 5 + 6L * (n - 1 - j); };
    long end = label(0) + 3;
    Bytes code;
    for (unsigned int k = 0; k < n; k++)
        Branch(code.U1(ILOAD_0), IFLE, 4L * k + 1, label(k));
    Branch(code.U1(BIPUSH).U1(100), GOTO, first + 2, end);
    for (unsigned int j = n; j-- > 0;) {
        code.U1(SIPUSH).U2(j);
        if (j > 0)
            Branch(code, GOTO, label(j) + 3, end);
    }
    code.U1(IRETURN);
    w.methods.push_back(w.Member(0x0008, "f", "(I)I", {Code(w, code, 1, 1)}));
    return w.Build();
}

// A static method h/L.s()V with an empty body, for statements of filler:
// returns the Methodref that calls it.
unsigned int Step(Writer& w)
{
    w.methods.push_back(w.Member(0x0008, "s", "()V", {Code(w, Bytes{RETURN}, 0, 0)}));
    return w.MethodrefRef(w.thisClass, w.NameAndType("s", "()V"));
}

// static void t(int x): m(x <= 0 ? Integer.valueOf(0) : x <= 0 ? ... :
// Integer.valueOf(n)), n links nested in the second values, where h/L has
// m(Object) and m(Integer) and the call is to m(Object): the argument is an
// Integer, so it needs the cast that keeps m(Integer) from capturing it.
//   per link: iload_0; ifle next; sipush k; invokestatic valueOf; goto end
Bytes BoxedChainArgument(unsigned int n)
{
    Writer w;
    unsigned int valueOf = w.MethodrefRef(w.Class("java/lang/Integer"),
                                          w.NameAndType("valueOf", "(I)Ljava/lang/Integer;"));
    unsigned int m = w.MethodrefRef(w.thisClass, w.NameAndType("m", "(Ljava/lang/Object;)V"));
    long end = 13L * n + 6;
    Bytes code;
    for (unsigned int k = 0; k < n; k++) {
        Branch(code.U1(ILOAD_0), IFLE, 13L * k + 1, 13L * (k + 1));
        Branch(code.U1(SIPUSH).U2(k).U1(INVOKESTATIC).U2(valueOf), GOTO, 13L * k + 10, end);
    }
    code.U1(SIPUSH).U2(n).U1(INVOKESTATIC).U2(valueOf);
    code.U1(INVOKESTATIC).U2(m).U1(RETURN);
    w.methods.push_back(w.Member(0x0008, "t", "(I)V", {Code(w, code, 1, 1)}));
    w.methods.push_back(w.Member(0x0008, "m", "(Ljava/lang/Object;)V", {Code(w, Bytes{RETURN}, 0, 1)}));
    w.methods.push_back(w.Member(0x0008, "m", "(Ljava/lang/Integer;)V", {Code(w, Bytes{RETURN}, 0, 1)}));
    return w.Build();
}

// --- Compound assignments -------------------------------------------------------

// static void g(h/L p, int i): L.o.f = L.o.f + 1 with `k` calls of s()
// (or, without `calls`, k stores i = 0) between the duplicated target and the
// store: getstatic o; dup; getfield f; invokestatic s (iconst_0; istore_1) (k times);
// iconst_1; iadd; putfield f; return.
Bytes CompoundStore(unsigned int k, bool calls = true)
{
    Writer w;
    w.fields.push_back(w.Member(0x0000, "f", "I"));
    w.fields.push_back(w.Member(0x0008, "o", "Lh/L;"));
    unsigned int f = w.FieldrefRef(w.thisClass, w.NameAndType("f", "I"));
    unsigned int o = w.FieldrefRef(w.thisClass, w.NameAndType("o", "Lh/L;"));
    unsigned int s = Step(w);
    Bytes code;
    code.U1(GETSTATIC).U2(o).U1(DUP).U1(GETFIELD).U2(f);
    for (unsigned int j = 0; j < k; j++) {
        if (calls)
            code.U1(INVOKESTATIC).U2(s);
        else
            code.U1(ICONST_0).U1(ISTORE_1);
    }
    code.U1(ICONST_1).U1(IADD).U1(PUTFIELD).U2(f).U1(RETURN);
    w.methods.push_back(w.Member(0x0008, "g", "(Lh/L;I)V", {Code(w, code, 3, 2)}));
    return w.Build();
}

// static void h(int[] a, int i): a[17] = a[17] + 1 with `k` calls of s()
// between the duplicated index and the store: aload_0; bipush 17; dup2;
// iaload; invokestatic s (k times); iconst_1; iadd; iastore; return.
Bytes ConstantIndex(unsigned int k)
{
    Writer w;
    unsigned int s = Step(w);
    Bytes code;
    code.U1(ALOAD_0).U1(BIPUSH).U1(17).U1(DUP2).U1(IALOAD);
    for (unsigned int j = 0; j < k; j++)
        code.U1(INVOKESTATIC).U2(s);
    code.U1(ICONST_1).U1(IADD).U1(IASTORE).U1(RETURN);
    w.methods.push_back(w.Member(0x0008, "h", "([II)V", {Code(w, code, 5, 2)}));
    return w.Build();
}

// --- Declarations of one slot ---------------------------------------------------

// static void m(int p): a variable x of slot 1 recorded as two ranges, with
// `k` unused variables v0.. of the same slot recorded between them:
//   0 iconst_1; 1 istore_1; 2 iload_1; 3 invokestatic use; 6 nop (k times);
//   6+k iload_1; 7+k invokestatic use; 10+k return
// x's second range reads the value its first range stored: it is the same
// variable, declared once.
Bytes SplitVariable(unsigned int k)
{
    Writer w;
    unsigned int use = w.MethodrefRef(w.thisClass, w.NameAndType("use", "(I)V"));
    Bytes code;
    code.U1(ICONST_1).U1(ISTORE_1).U1(ILOAD_1).U1(INVOKESTATIC).U2(use);
    for (unsigned int j = 0; j < k; j++)
        code.U1(0);
    code.U1(ILOAD_1).U1(INVOKESTATIC).U2(use).U1(RETURN);
    unsigned int type = w.Utf8("I");
    unsigned int x = w.Utf8("x");
    Bytes table;
    table.U2(k + 3);
    table.U2(0).U2(static_cast<unsigned int>(code.size())).U2(w.Utf8("p")).U2(type).U2(0);
    table.U2(2).U2(4).U2(x).U2(type).U2(1);
    for (unsigned int j = 0; j < k; j++)
        table.U2(6 + j).U2(1).U2(w.Utf8("v" + std::to_string(j))).U2(type).U2(1);
    table.U2(6 + k).U2(4).U2(x).U2(type).U2(1);
    w.methods.push_back(
        w.Member(0x0008, "m", "(I)V", {Code(w, code, 1, 2, {}, {w.Attribute("LocalVariableTable", table)})}));
    w.methods.push_back(w.Member(0x0008, "use", "(I)V", {Code(w, Bytes{RETURN}, 0, 1)}));
    return w.Build();
}

// --- Exception handlers ---------------------------------------------------------

// static void m(int i): try { i++; } catch (h/E0 e) {} ... catch (h/E<n-1> e) {}
//   0 iinc 0 1; 3 goto end; 6+4h astore_1; 7+4h goto end; end return
Bytes Handlers(unsigned int n)
{
    Writer w;
    long end = 6 + 4L * n;
    Bytes code;
    Branch(code.U1(IINC).U1(0).U1(1), GOTO, 3, end);
    std::vector<Bytes> table;
    for (unsigned int h = 0; h < n; h++) {
        Branch(code.U1(ASTORE_1), GOTO, 7 + 4L * h, end);
        Bytes entry;
        entry.U2(0).U2(3).U2(6 + 4 * h).U2(w.Class("h/E" + std::to_string(h)));
        table.push_back(entry);
    }
    code.U1(RETURN);
    w.methods.push_back(w.Member(0x0008, "m", "(I)V", {Code(w, code, 1, 2, table)}));
    return w.Build();
}

// --- Chains of copies ------------------------------------------------------------

// static void m(int p): f = an int[1] filled n times through a copy of the
// copy before, at index p (dup; iload_0; iconst_1; iastore): no initialiser
// (the index is no constant), so the copies stay and are typed.
Bytes CopyChain(unsigned int n)
{
    Writer w;
    w.fields.push_back(w.Member(0x0008, "f", "[I"));
    unsigned int f = w.FieldrefRef(w.thisClass, w.NameAndType("f", "[I"));
    Bytes code;
    code.U1(ICONST_1).U1(0xbc).U1(10); // newarray int
    for (unsigned int i = 0; i < n; i++)
        code.U1(DUP).U1(ILOAD_0).U1(ICONST_1).U1(IASTORE);
    code.U1(0xb3).U2(f).U1(RETURN); // putstatic f
    w.methods.push_back(w.Member(0x0008, "m", "(I)V", {Code(w, code, 4, 1)}));
    return w.Build();
}

// --- Declarations nested in a list ----------------------------------------------

// static void m(int p): an int x of slot 2 stored first, in scope to the end,
// and an int x of slot 1 declared first in the body of an if, followed by
// `sums` calls use(p + p + ... + p) of 100 additions (203 nodes each) and
// `calls` calls s() (one node each): the outer x is in scope in the body, so
// it takes a name of its own. The search for nested declarations walks the
// body from its end.
//   0 iconst_0; 1 istore_2; 2 iload_0; 3 ifeq after; 6 iconst_1; 7 istore_1;
//   8 iload_1; 9 invokestatic use; 12 the calls; after: iload_2;
//   invokestatic use; return
Bytes NestedClash(unsigned int sums, unsigned int calls)
{
    Writer w;
    unsigned int s = Step(w);
    unsigned int use = w.MethodrefRef(w.thisClass, w.NameAndType("use", "(I)V"));
    long after = 12 + 204L * sums + 3L * calls;
    Bytes code;
    Branch(code.U1(ICONST_0).U1(0x3d).U1(ILOAD_0), 0x99, 3, after);  // istore_2; ifeq
    code.U1(ICONST_1).U1(ISTORE_1).U1(ILOAD_1).U1(INVOKESTATIC).U2(use);
    for (unsigned int j = 0; j < sums; j++) {
        code.U1(ILOAD_0);
        for (unsigned int a = 0; a < 100; a++)
            code.U1(ILOAD_0).U1(IADD);
        code.U1(INVOKESTATIC).U2(use);
    }
    for (unsigned int j = 0; j < calls; j++)
        code.U1(INVOKESTATIC).U2(s);
    code.U1(0x1c).U1(INVOKESTATIC).U2(use).U1(RETURN);  // iload_2
    unsigned int type = w.Utf8("I");
    unsigned int x = w.Utf8("x");
    Bytes table;
    table.U2(3);
    table.U2(0).U2(static_cast<unsigned int>(code.size())).U2(w.Utf8("p")).U2(type).U2(0);
    table.U2(2).U2(static_cast<unsigned int>(code.size()) - 2).U2(x).U2(type).U2(2);
    table.U2(8).U2(4).U2(x).U2(type).U2(1);
    w.methods.push_back(
        w.Member(0x0008, "m", "(I)V", {Code(w, code, 2, 3, {}, {w.Attribute("LocalVariableTable", table)})}));
    w.methods.push_back(w.Member(0x0008, "use", "(I)V", {Code(w, Bytes{RETURN}, 0, 1)}));
    return w.Build();
}

// --- Locals of switch groups ----------------------------------------------------

// static void m(int p): switch (p) { case 0: int k = 1; use(k); break;
// case 1: `sums` calls use(p + ... + p) and `calls` calls s(), then
// int k = 2; use(k); }: the second k is in the scope of the first.
//   0 iload_0; 1 tableswitch 0..1 (24: case 0, 35: case 1, default end);
//   24 iconst_1; istore_1; iload_1; invokestatic use; 30 goto_w end;
//   35 the calls; iconst_2; istore_1; iload_1; invokestatic use; end return
Bytes SwitchClash(unsigned int sums, unsigned int calls)
{
    Writer w;
    unsigned int s = Step(w);
    unsigned int use = w.MethodrefRef(w.thisClass, w.NameAndType("use", "(I)V"));
    long second = 35 + 204L * sums + 3L * calls;
    long end = second + 6;
    Bytes code;
    code.U1(ILOAD_0).U1(0xaa).U1(0).U1(0);
    code.U4(static_cast<std::uint32_t>(end - 1)).U4(0).U4(1).U4(24 - 1).U4(35 - 1);
    code.U1(ICONST_1).U1(ISTORE_1).U1(ILOAD_1).U1(INVOKESTATIC).U2(use);
    code.U1(0xc8).U4(static_cast<std::uint32_t>(end - 30));
    for (unsigned int j = 0; j < sums; j++) {
        code.U1(ILOAD_0);
        for (unsigned int a = 0; a < 100; a++)
            code.U1(ILOAD_0).U1(IADD);
        code.U1(INVOKESTATIC).U2(use);
    }
    for (unsigned int j = 0; j < calls; j++)
        code.U1(INVOKESTATIC).U2(s);
    code.U1(ICONST_1 + 1).U1(ISTORE_1).U1(ILOAD_1).U1(INVOKESTATIC).U2(use).U1(RETURN);
    unsigned int type = w.Utf8("I");
    unsigned int k = w.Utf8("k");
    Bytes table;
    table.U2(3);
    table.U2(0).U2(static_cast<unsigned int>(code.size())).U2(w.Utf8("p")).U2(type).U2(0);
    table.U2(26).U2(4).U2(k).U2(type).U2(1);
    table.U2(static_cast<unsigned int>(second) + 2).U2(4).U2(k).U2(type).U2(1);
    w.methods.push_back(
        w.Member(0x0008, "m", "(I)V", {Code(w, code, 2, 2, {}, {w.Attribute("LocalVariableTable", table)})}));
    w.methods.push_back(w.Member(0x0008, "use", "(I)V", {Code(w, Bytes{RETURN}, 0, 1)}));
    return w.Build();
}

// static void m(int p): a lookupswitch of n groups, group j: int k = j;
// use(k); break; each k after the first takes a name of its own.
Bytes ManyCaseLocals(unsigned int n)
{
    Writer w;
    unsigned int use = w.MethodrefRef(w.thisClass, w.NameAndType("use", "(I)V"));
    // 0 iload_0; 1 lookupswitch, padded to 4: default, npairs, pairs
    long start = 4 + 8 + 8L * n;
    long end = start + 11L * n;
    Bytes code;
    code.U1(ILOAD_0).U1(0xab).U1(0).U1(0);
    code.U4(static_cast<std::uint32_t>(end - 1)).U4(n);
    for (unsigned int j = 0; j < n; j++)
        code.U4(j).U4(static_cast<std::uint32_t>(start + 11L * j - 1));
    unsigned int type = w.Utf8("I");
    unsigned int k = w.Utf8("k");
    Bytes table;
    table.U2(n + 1);
    for (unsigned int j = 0; j < n; j++) {
        long at = start + 11L * j;
        code.U1(SIPUSH).U2(j).U1(ISTORE_1).U1(ILOAD_1).U1(INVOKESTATIC).U2(use);
        Branch(code, GOTO, at + 8, end);
        table.U2(static_cast<unsigned int>(at) + 4).U2(4).U2(k).U2(type).U2(1);
    }
    code.U1(RETURN);
    table.U2(0).U2(static_cast<unsigned int>(code.size())).U2(w.Utf8("p")).U2(type).U2(0);
    w.methods.push_back(
        w.Member(0x0008, "m", "(I)V", {Code(w, code, 2, 2, {}, {w.Attribute("LocalVariableTable", table)})}));
    w.methods.push_back(w.Member(0x0008, "use", "(I)V", {Code(w, Bytes{RETURN}, 0, 1)}));
    return w.Build();
}

// --- Own names ------------------------------------------------------------------

// static void m(int p): an int x and then a short x of slot 1, both
// declared in the method's list, and `taken` unused ints x2, x3... of slot
// 2 over the whole code: the second x needs a name of its own.
//   0 iconst_1; 1 istore_1; 2 iload_1; 3 invokestatic use; 6 iconst_0;
//   7 istore_1; 8 iload_1; 9 invokestatic use; 12 return
Bytes SecondName(unsigned int taken)
{
    Writer w;
    unsigned int use = w.MethodrefRef(w.thisClass, w.NameAndType("use", "(I)V"));
    Bytes code;
    code.U1(ICONST_1).U1(ISTORE_1).U1(ILOAD_1).U1(INVOKESTATIC).U2(use);
    code.U1(ICONST_0).U1(ISTORE_1).U1(ILOAD_1).U1(INVOKESTATIC).U2(use).U1(RETURN);
    unsigned int x = w.Utf8("x");
    Bytes table;
    table.U2(taken + 3);
    table.U2(0).U2(13).U2(w.Utf8("p")).U2(w.Utf8("I")).U2(0);
    table.U2(2).U2(4).U2(x).U2(w.Utf8("I")).U2(1);
    table.U2(8).U2(4).U2(x).U2(w.Utf8("S")).U2(1);
    for (unsigned int j = 0; j < taken; j++)
        table.U2(0).U2(13).U2(w.Utf8("x" + std::to_string(j + 2))).U2(w.Utf8("I")).U2(2);
    w.methods.push_back(
        w.Member(0x0008, "m", "(I)V", {Code(w, code, 1, 3, {}, {w.Attribute("LocalVariableTable", table)})}));
    w.methods.push_back(w.Member(0x0008, "use", "(I)V", {Code(w, Bytes{RETURN}, 0, 1)}));
    return w.Build();
}

// --- Joins and boolean operands of the local-variable inference ---------------

// Postfix code of a balanced tree of `leaves` copies of `leaf`, joined by
// `op`: 2 * leaves - 1 nodes, about log2(leaves) deep.
void BalancedTree(Bytes& code, unsigned int leaves, unsigned char leaf, unsigned char op)
{
    if (leaves <= 1) {
        code.U1(leaf);
        return;
    }
    BalancedTree(code, leaves / 2, leaf, op);
    BalancedTree(code, leaves - leaves / 2, leaf, op);
    code.U1(op);
}

// static boolean m(boolean a), no LocalVariableTable:
//   return (1 & 1) & (a & a & ... & a)   (`filler` copies of a, balanced)
// The right operand's tree is walked before the left one, so the constants'
// & is walked after 2 * filler nodes; only this walk tells that they are
// booleans, written true.
Bytes BooleanTree(unsigned int filler)
{
    Writer w;
    Bytes code;
    code.U1(ICONST_1).U1(ICONST_1).U1(0x7e); // iand
    BalancedTree(code, filler, ILOAD_0, 0x7e);
    code.U1(0x7e).U1(IRETURN);
    w.methods.push_back(w.Member(0x0008, "m", "(Z)Z", {Code(w, code, 24, 1)}));
    return w.Build();
}

// static int m(int p), no LocalVariableTable: x = p; x = (p + ... + p) + x;
// return x; with `filler` copies of p (balanced) walked before the load of x
// in the second store's value: that load is the (2 * filler + 1)th node.
// Found, it joins the two stores into one variable; not found, the value's
// x and the returned x are two variables, each with its own stores.
Bytes JoinThroughValue(unsigned int filler)
{
    Writer w;
    Bytes code;
    code.U1(ILOAD_0).U1(ISTORE_1);
    BalancedTree(code, filler, ILOAD_0, IADD);
    code.U1(ILOAD_1).U1(IADD).U1(ISTORE_1).U1(ILOAD_1).U1(IRETURN);
    w.methods.push_back(w.Member(0x0008, "m", "(I)I", {Code(w, code, 24, 2)}));
    return w.Build();
}

// static int m(int p), no LocalVariableTable: x = p; x = (y1 = (y2 = ...
// (yk = x + 1))); return x;: the second store's value reads x through `k`
// values saved by dup, one more root of the search each.
//   iload_0; istore_1; iload_1; iconst_1; iadd; (dup; istore y) k times;
//   istore_1; iload_1; ireturn
Bytes JoinThroughCopies(unsigned int k)
{
    Writer w;
    Bytes code;
    code.U1(ILOAD_0).U1(ISTORE_1).U1(ILOAD_1).U1(ICONST_1).U1(IADD);
    for (unsigned int j = 0; j < k; j++)
        code.U1(DUP).U1(0x36).U1(2 + j); // istore y
    code.U1(ISTORE_1).U1(ILOAD_1).U1(IRETURN);
    w.methods.push_back(w.Member(0x0008, "m", "(I)I", {Code(w, code, 3, 2 + k)}));
    return w.Build();
}

// --- Receiver chains of a type variable's values ------------------------------

// static <T extends h/E<T>> void m(T a, T b): ((T) a.negate()).add(b.negate()
// ... .negate()) with `n` calls of negate() on b, none checked (the calls'
// erased results are Object): a.negate()'s check against the bound takes
// T back only when add's argument is written as a T, which the walk down the
// argument's receivers tells when it reaches b.
//   aload_0; invokeinterface negate; checkcast E; aload_1;
//   invokeinterface negate (n times); invokeinterface add; pop; return
Bytes ReceiverChain(unsigned int n)
{
    Writer w;
    unsigned int e = w.Class("h/E");
    unsigned int negate = w.InterfaceMethodrefRef(e, w.NameAndType("negate", "()Ljava/lang/Object;"));
    unsigned int add = w.InterfaceMethodrefRef(e, w.NameAndType("add", "(Ljava/lang/Object;)Ljava/lang/Object;"));
    Bytes code;
    code.U1(ALOAD_0).U1(0xb9).U2(negate).U1(1).U1(0).U1(0xc0).U2(e).U1(0x2b); // invokeinterface; checkcast; aload_1
    for (unsigned int j = 0; j < n; j++)
        code.U1(0xb9).U2(negate).U1(1).U1(0);
    code.U1(0xb9).U2(add).U1(2).U1(0).U1(0x57).U1(RETURN); // pop
    unsigned int type = w.Utf8("Lh/E;");
    Bytes table;
    table.U2(2);
    table.U2(0).U2(static_cast<unsigned int>(code.size())).U2(w.Utf8("a")).U2(type).U2(0);
    table.U2(0).U2(static_cast<unsigned int>(code.size())).U2(w.Utf8("b")).U2(type).U2(1);
    Bytes signature;
    signature.U2(w.Utf8("<T::Lh/E<TT;>;>(TT;TT;)V"));
    w.methods.push_back(w.Member(0x0008, "m", "(Lh/E;Lh/E;)V",
                                 {Code(w, code, 2, 2, {}, {w.Attribute("LocalVariableTable", table)}),
                                  w.Attribute("Signature", signature)}));
    return w.Build();
}

// --- Superclass chains the writer walks -----------------------------------------

// h/L and its member classes h/L$C0 .. h/L$C<n-1>, each extending the one
// before; C0 declares int f, and C<n-1> has int g() reading this.f through
// a reference that names C0 (as a compiler that names the declaring class
// writes it). The writer leaves the receiver out when the walk up the
// superclasses reaches C0 with no other f on the way; past its cap it
// casts the receiver to C0, which means the same.
void FieldChain(MemoryBaseLoader& loader, unsigned int n)
{
    auto name = [](unsigned int k) { return "h/L$C" + std::to_string(k); };
    Writer outer;
    Bytes members;
    members.U2(n);
    for (unsigned int k = 0; k < n; k++)
        members.U2(outer.Class(name(k))).U2(outer.thisClass).U2(outer.Utf8("C" + std::to_string(k))).U2(0x0009);
    outer.attributes.push_back(outer.Attribute("InnerClasses", members));
    loader.Add(wxT("h/L.class"), AsString(outer.Build()));
    for (unsigned int k = 0; k < n; k++) {
        Writer w;
        w.SetClass(name(k), k == 0 ? "java/lang/Object" : name(k - 1));
        Bytes self;
        self.U2(1).U2(w.thisClass).U2(w.Class("h/L")).U2(w.Utf8("C" + std::to_string(k))).U2(0x0009);
        w.attributes.push_back(w.Attribute("InnerClasses", self));
        unsigned int super = w.MethodrefRef(w.superClass, w.NameAndType("<init>", "()V"));
        Bytes init;
        init.U1(ALOAD_0).U1(0xb7).U2(super).U1(RETURN);
        w.methods.push_back(w.Member(0x0000, "<init>", "()V", {Code(w, init, 1, 1)}));
        if (k == 0)
            w.fields.push_back(w.Member(0x0000, "f", "I"));
        if (k == n - 1) {
            unsigned int f = w.FieldrefRef(w.Class(name(0)), w.NameAndType("f", "I"));
            Bytes get;
            get.U1(ALOAD_0).U1(GETFIELD).U2(f).U1(IRETURN);
            w.methods.push_back(w.Member(0x0000, "g", "()I", {Code(w, get, 1, 1)}));
        }
        loader.Add(wxString::FromUTF8((name(k) + ".class").c_str()), AsString(w.Build()));
    }
}

// WRITER_CLASS_CHAIN: the superclass walk of a field read on this.
TEST(LimitsTest, SuperclassChainsOfTheWriter)
{
    struct Case {
        unsigned int classes;
        std::string expected;
    };
    const Case cases[] = {
        {Limits::WRITER_CLASS_CHAIN + 1, "      return this.f;\n"},
        {Limits::WRITER_CLASS_CHAIN + 2, "      return ((L.C0)this).f;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classes);
        MemoryBaseLoader loader;
        FieldChain(loader, c.classes);
        RequestResult result;
        RunOnSmallStack([&] { result = DecompileQuietly(loader, wxT("h/L.class")); });
        EXPECT_EQ("none", result.outcome.kind) << result.outcome;
        EXPECT_EQ(1u, Count(result.text, c.expected)) << result.text.substr(result.text.size() - 600);
        EXPECT_EQ(0u, Count(result.text, "// ERROR //"));
    }
}

// --- Superclass chains of the request -------------------------------------------

// h/L and its member classes h/L$C0 .. h/L$C<n-1>, each extending the one
// before (C0 extends Object and declares m(String) and m(Integer)), and
// static void t(h/L$C<n-1> c) { c.m((String) null); } in h/L. The overloads
// of m are known when the search up the chain reaches C0.
void SuperclassChain(MemoryBaseLoader& loader, unsigned int n)
{
    auto name = [](unsigned int k) { return "h/L$C" + std::to_string(k); };
    Writer outer;
    Bytes members;
    members.U2(n);
    for (unsigned int k = 0; k < n; k++)
        members.U2(outer.Class(name(k))).U2(outer.thisClass).U2(outer.Utf8("C" + std::to_string(k))).U2(0x0009);
    std::string last = "Lh/L$C" + std::to_string(n - 1) + ";";
    unsigned int m = outer.MethodrefRef(outer.Class(name(n - 1)), outer.NameAndType("m", "(Ljava/lang/String;)V"));
    Bytes code;
    code.U1(ALOAD_0).U1(0x01).U1(0xb6).U2(m).U1(RETURN); // aload_0; aconst_null; invokevirtual m
    outer.methods.push_back(outer.Member(0x0008, "t", "(" + last + ")V", {Code(outer, code, 2, 1)}));
    outer.attributes.push_back(outer.Attribute("InnerClasses", members));
    loader.Add(wxT("h/L.class"), AsString(outer.Build()));
    for (unsigned int k = 0; k < n; k++) {
        Writer w;
        w.SetClass(name(k), k == 0 ? "java/lang/Object" : name(k - 1));
        Bytes self;
        self.U2(1).U2(w.thisClass).U2(w.Class("h/L")).U2(w.Utf8("C" + std::to_string(k))).U2(0x0009);
        w.attributes.push_back(w.Attribute("InnerClasses", self));
        unsigned int super = w.MethodrefRef(w.superClass, w.NameAndType("<init>", "()V"));
        Bytes init;
        init.U1(ALOAD_0).U1(0xb7).U2(super).U1(RETURN);
        w.methods.push_back(w.Member(0x0000, "<init>", "()V", {Code(w, init, 1, 1)}));
        if (k == 0) {
            w.methods.push_back(w.Member(0x0000, "m", "(Ljava/lang/String;)V", {Code(w, Bytes{RETURN}, 0, 2)}));
            w.methods.push_back(w.Member(0x0000, "m", "(Ljava/lang/Integer;)V", {Code(w, Bytes{RETURN}, 0, 2)}));
        }
        loader.Add(wxString::FromUTF8((name(k) + ".class").c_str()), AsString(w.Build()));
    }
}

// OVERLOAD_SUPERCLASS_SEARCH: a chain of 64 classes is searched to its top
// and the null gets the cast that picks m(String); past the cap the
// overloads are unknown, and the call that needs the cast fails its method
// (written as m(null) it would not compile: m(Integer) takes null too).
TEST(LimitsTest, SuperclassChainsOfTheRequest)
{
    struct Case {
        unsigned int classes;
        std::string expected;
    };
    const Case cases[] = {
        {64, "  static void t(C63 paramC63)\n  {\n    paramC63.m((String)null);\n  }\n"},
        {65, LISTED + "t(C64 paramC64)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classes);
        MemoryBaseLoader loader;
        SuperclassChain(loader, c.classes);
        RequestResult result;
        RunOnSmallStack([&] { result = DecompileQuietly(loader, wxT("h/L.class")); });
        EXPECT_EQ("none", result.outcome.kind) << result.outcome;
        EXPECT_NE(std::string::npos, result.text.find(c.expected)) << result.text.substr(0, 600);
        EXPECT_EQ(std::string::npos, result.text.find("m(null)")) << result.text.substr(0, 600);
    }
}

// --- The boundary table -------------------------------------------------------

struct Row {
    const char* name;
    Bytes bytes;
    // Texts the decompiled class holds, each the number of times given.
    std::vector<std::pair<std::string, size_t>> holds;
};

TEST(LimitsTest, AtAndPastEachLimit)
{
    const Row rows[] = {
        // The branch of a ?: was searched within 512 statements: a chain
        // of 171 links fitted, 172 were listed. The search is indexed now.
        {"?: chain of 171 links", TernaryChain(171), {{" ? ", 171}, {"// ERROR //", 0}}},
        {"?: chain of 172 links", TernaryChain(172), {{" ? ", 172}, {"// ERROR //", 0}}},
        {"?: chain of 600 links", TernaryChain(600), {{" ? ", 600}, {"// ERROR //", 0}}},
        // The type of a ?: argument was searched 64 levels deep: an Integer
        // chain of 65 links had no type, and m(chain) called m(Integer)
        // instead of m(Object). The search goes as deep as a tree may.
        {"Integer ?: argument, 64 links", BoxedChainArgument(64), {{"m((Object)(", 1}, {"// ERROR //", 0}}},
        {"Integer ?: argument, 65 links", BoxedChainArgument(65), {{"m((Object)(", 1}, {"// ERROR //", 0}}},
        {"Integer ?: argument, 400 links", BoxedChainArgument(400), {{"m((Object)(", 1}, {"// ERROR //", 0}}},
        // COMPOUND_STORE_SEARCH: the duplicated target 64 statements before
        // its store is found; one more, and it is saved in a temporary.
        {"compound target 64 statements back", CompoundStore(63, false), {{"    o.f += 1;\n", 1}, {"tmp", 0}}},
        {"compound target 65 statements back", CompoundStore(64, false),
         {{"    L tmp3_0 = o;\n", 1}, {"    tmp3_0.f = (tmp3_0.f + 1);\n", 1}, {"+=", 0}}},
        // A static target read before calls that may assign it stays saved,
        // however near its store.
        {"static compound target before calls", CompoundStore(63),
         {{"    L tmp3_0 = o;\n", 1}, {"    tmp3_0.f = (tmp3_0.f + 1);\n", 1}, {"+=", 0}}},
        // CONSTANT_LOAD_SEARCH: loads of a duplicated constant within 256
        // statements become copies of it; farther, a temporary holds it.
        {"constant loads within 256 statements", ConstantIndex(255),
         {{"paramArrayOfInt[17] = (paramArrayOfInt[17] + 1);", 1}, {"tmp", 0}}},
        {"constant loads 257 statements on", ConstantIndex(256),
         {{"    int tmp3_1 = 17;\n", 1}, {"paramArrayOfInt[tmp3_1] = (paramArrayOfInt[tmp3_1] + 1);", 1}}},
        // The second range of a variable found its first declaration only
        // among the slot's last 64; past them it became a second variable,
        // declared without a value (int x2; use(x2); does not compile). The
        // search is keyed by variable now.
        {"split variable, 63 other declarations of its slot", SplitVariable(63),
         {{"    int x = 1;\n", 1}, {"use(x);", 2}, {"x2", 0}}},
        {"split variable, 64 other declarations of its slot", SplitVariable(64),
         {{"    int x = 1;\n", 1}, {"use(x);", 2}, {"x2", 0}}},
        {"split variable, 300 other declarations of its slot", SplitVariable(300),
         {{"    int x = 1;\n", 1}, {"use(x);", 2}, {"x2", 0}}},
        // The declarations of nested lists were searched within 20,000
        // nodes (walked from the end of each statement): past them a
        // variable of the enclosing list kept a name declared inside its
        // scope (int x = 0; if (p) { int x = 1; ... } does not compile).
        // The whole tree is searched now.
        {"nested declaration within 20,000 nodes", NestedClash(98, 196),
         {{"    int x2 = 0;\n", 1}, {"      int x = 1;\n", 1}, {"int x = 0;", 0}}},
        {"nested declaration past 20,000 nodes", NestedClash(98, 197),
         {{"    int x2 = 0;\n", 1}, {"      int x = 1;\n", 1}, {"int x = 0;", 0}}},
        {"nested declaration past 32,000 nodes", NestedClash(160, 0),
         {{"    int x2 = 0;\n", 1}, {"      int x = 1;\n", 1}, {"int x = 0;", 0}}},
        // The later groups of a switch were searched within 20,000 nodes
        // for a local declared again: past them both groups declared k.
        // The groups' locals are looked up by name now, with no bound.
        {"case local within 20,000 nodes", SwitchClash(99, 1), {{"      int k2 = 2;\n", 1}, {"int k = 2;", 0}}},
        {"case local past 20,000 nodes", SwitchClash(99, 2), {{"      int k2 = 2;\n", 1}, {"int k = 2;", 0}}},
        {"case local past 60,000 nodes", SwitchClash(300, 0), {{"      int k2 = 2;\n", 1}, {"int k = 2;", 0}}},
        // The second x took the first free of x2 .. x999 and, with none
        // free, kept its name (short x declared twice does not compile).
        // The candidates now go on until one is free.
        {"second name, x999 free", SecondName(997), {{"    short x999 = 0;\n    use(x999);\n", 1}}},
        {"second name, x2 .. x999 taken", SecondName(998),
         {{"    short x1000 = 0;\n    use(x1000);\n", 1}, {"short x = 0;", 0}}},
        {"second name, x2 .. x2001 taken", SecondName(2000),
         {{"    short x2002 = 0;\n    use(x2002);\n", 1}, {"short x = 0;", 0}}},
        // A thousand switch groups each declaring k: every k after the
        // first takes a name of its own, k1000 the last.
        {"1,000 groups declaring k", ManyCaseLocals(1000),
         {{"      int k2 = 1;\n", 1}, {"      int k1000 = 999;\n", 1}, {"// ERROR //", 0}}},
        // JOIN_VALUE_NODES: the load of the stored slot found within the
        // first 4,096 nodes of the value joins the two stores into one
        // variable; farther in, it is not looked for, and the stores make
        // two variables (int j = ... + i; return j;), which mean the same.
        {"join, load of the slot as the 4,096th node", JoinThroughValue(2047),
         {{"    i = paramInt + ", 1}, {" + i;\n    return i;\n", 1}, {"int j", 0}}},
        {"join, load of the slot as the 4,097th node", JoinThroughValue(2048),
         {{"    int j = paramInt + ", 1}, {" + i;\n    return j;\n", 1}}},
        // JOIN_VALUE_ROOTS: the value and 15 values saved by dup are
        // searched; the 16th copy's value is not, and the stores again make
        // two variables.
        {"join through 15 copies", JoinThroughCopies(15),
         {{"    i = i11 = i10 = ", 1}, {" = k = j = i + 1;\n    return i;\n", 1}}},
        {"join through 16 copies", JoinThroughCopies(16),
         {{"    int j = i13 = i12 = ", 1}, {" = m = k = i + 1;\n    return j;\n", 1}}},
        // The int constants and locals of a tree of &, | and ^ whose result
        // is a boolean are booleans. The walk stopped after 4,096 nodes, and
        // constants farther in stayed numbers (return 0x1 & 0x1 & (b & ...)
        // does not compile); the whole tree is walked now.
        {"boolean tree, constants' & the 4,095th node", BooleanTree(2047),
         {{"    return true & true & (paramBoolean & ", 1}, {"0x1", 0}}},
        {"boolean tree, constants' & the 4,097th node", BooleanTree(2048),
         {{"    return true & true & (paramBoolean & ", 1}, {"0x1", 0}}},
        {"boolean tree of 20,000 nodes", BooleanTree(10000),
         {{"    return true & true & (paramBoolean & ", 1}, {"0x1", 0}}},
        // COPY_CHAIN_TYPING: copies of copies are typed through 512 links;
        // a longer chain lists the method. (The builder refused such a
        // chain past about 510 links before initialisers were let through.)
        {"chain of 512 copies", CopyChain(512), {{"// ERROR //", 0}}},
        {"chain of 513 copies", CopyChain(513), {{LISTED + "m(int", 1}}},
        {"chain of 8,000 copies", CopyChain(8000), {{LISTED + "m(int", 1}}},
        // MAX_EXCEPTION_HANDLERS: 1,024 handlers are a try statement; one
        // more lists the method (the aggregation's own test checks the
        // message "More than 1024 exception handlers").
        {"1,024 handlers", Handlers(1024), {{"catch (E1023 localE1023)", 1}, {"// ERROR //", 0}}},
        {"1,025 handlers", Handlers(1025), {{LISTED + "m(int", 1}, {"catch (", 0}}},
        // VARIABLE_RECEIVER_CHAIN: the walk down add's argument takes 64
        // steps to reach b through 63 unchecked calls, and the receiver's
        // check is written as T; with 64 calls it stops one short, the
        // argument counts as of another type, and the check keeps the raw
        // bound.
        {"receiver chain of 63 calls", ReceiverChain(63), {{"((T)a.negate()).add(b.negate()", 1}, {"((E)", 0}}},
        {"receiver chain of 64 calls", ReceiverChain(64), {{"((E)a.negate()).add(b.negate()", 1}, {"((T)", 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = Decompile(row.bytes);
        for (const auto& held : row.holds)
            EXPECT_EQ(held.second, Count(text, held.first)) << held.first << "\n" << text.substr(0, 800);
    }
}

// The outer-class walks whose caps no request reaches: the reader refuses
// inner classes nested deeper than MAX_INNER_CLASS_DEPTH, so the longest
// chain has one class more than that (PipelineHostileTest decompiles a
// chain at the reader's bound).
static_assert(Limits::SWITCH_MAP_OUTER_CLASSES > ClassFileDeserializer::MAX_INNER_CLASS_DEPTH + 1, "");
static_assert(Limits::ANONYMOUS_OUTER_CLASSES > ClassFileDeserializer::MAX_INNER_CLASS_DEPTH + 1, "");
static_assert(Limits::OWN_NAME_OUTER_CLASSES > ClassFileDeserializer::MAX_INNER_CLASS_DEPTH + 1, "");
static_assert(Limits::TYPE_VARIABLE_OUTER_CLASSES > ClassFileDeserializer::MAX_INNER_CLASS_DEPTH + 1, "");
// The request's class look-up climbs to the outermost class and goes down
// the nesting by name, each at most the longest chain; the writer's walks
// out through the enclosing classes are as short (its walks up the
// superclasses are not: see SuperclassChainsOfTheWriter).
static_assert(Limits::REQUEST_NESTING_WALK > ClassFileDeserializer::MAX_INNER_CLASS_DEPTH + 1, "");
static_assert(Limits::WRITER_CLASS_CHAIN > ClassFileDeserializer::MAX_INNER_CLASS_DEPTH + 1, "");

// A field-operation accessor is one fixed shape with nothing after its
// return; the longest, an instance compound assignment with a narrowing
// (aload_0; dup; getfield f; load p1; op; narrow; dup_x1; putfield f;
// ireturn), takes 13 bytes. A longer code is never an accessor, so
// ACCESSOR_CODE_BYTES only spares matching it and changes no text.
const unsigned int LONGEST_FIELD_ACCESSOR = 1 + 1 + 3 + 1 + 1 + 1 + 1 + 3 + 1;
static_assert(LONGEST_FIELD_ACCESSOR <= Limits::ACCESSOR_CODE_BYTES, "");

} // namespace
