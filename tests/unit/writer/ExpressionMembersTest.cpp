// Locals, constants, field accesses with their receivers, calls, object and
// array creation, declarations, and the hostile shapes, on hand-built trees.
#include <functional>
#include <memory>
#include <vector>

#include "core/instruction/DepthLimit.h"
#include "core/util/Exception.h"
#include "support/util/SmallStack.h"

#include "ExpressionSupport.h"

namespace {

// Checks that the source writer turns hand-built instruction trees into Java text: locals and
// constants, field and method receivers, enclosing instances, this() and super() calls, object and
// array creation, declarations, and malformed or very deep trees. Most tests fill a table of
// TextCase entries, each a name, a lambda that builds a fresh tree, and the expected text, then
// write every tree through a WriterFixture and compare. Pool entries, locals and references are
// added before the table, because the lambdas capture those indexes by reference and run only when
// the case is checked. The hostile tests require that bad indexes, wrong node shapes and depth
// past DepthLimit::MAX_TREE_DEPTH throw instead of being written, also on a small stack.
struct TextCase {
    const char* name;
    std::function<Instruction*()> build;
    const char* text;
};

// Adds a class named `name` as an inner class of `outer` (owned by it).
ClassFile* AddInner(ClassFile* outer, const wxString& name, unsigned short flags,
                    const wxString& superName = wxT("java/lang/Object"))
{
    // The builder makes the class with the given flags and super class; Finish hands back the
    // finished ClassFile.
    ModelBuilder inner(name, flags, superName);
    ClassFile* classFile = inner.Finish();
    // release() ends the builder's ownership, so the class is not freed when the builder leaves
    // scope; from here the outer class's innerClassFiles list holds it.
    inner.classFile.release();
    outer->innerClassFiles.Add(classFile);
    // The back link lets writing inside this class reach its enclosing classes; the
    // enclosing-instance test builds a two-level chain through it.
    classFile->SetOuterClass(outer);
    return classFile;
}

// Shared fixture for the table tests: slot 0 is this, slot 1 the int a, slot 2 the p/Other o, so
// the This, A and O helpers below resolve to those names.
class MemberTest : public ::testing::Test {
protected:
    WriterFixture w;

    void SetUp() override
    {
        w.ThisLocal();
        w.Local(1, wxT("a"), wxT("I"));
        w.Local(2, wxT("o"), wxT("Lp/Other;"));
        // Only classes in references print by simple name: q/Far gives "Far.MAX", while
        // java/lang/Math, not listed, gives "java.lang.Math.abs(-a)" in the call tests.
        w.references.Add(wxT("java/lang/String"));
        w.references.Add(wxT("q/Far"));
    }

    // Owned holds the tree for the length of the write, and Text() returns what that write
    // printed.
    std::string TextOf(Instruction* node)
    {
        Owned tree(node);
        w.Write(tree.get());
        return w.Text();
    }
    // Each case builds its tree only now, so every tree is new; the case name is streamed into the
    // failure message to show which row failed.
    void Check(const TextCase* cases, size_t count)
    {
        for (size_t i = 0; i < count; i++)
            EXPECT_EQ(TextOf(cases[i].build()), cases[i].text) << cases[i].name;
    }
};

// Each call makes a new node because every tree holds its own children; sharing one node between
// two trees is not done anywhere here.
Instruction* This() { return ALoadOf(0); }
Instruction* A() { return ILoadOf(1); }
Instruction* O() { return ALoadOf(2); }

TEST_F(MemberTest, LocalsAndConstants)
{
    unsigned int stringClass = w.model.Class(wxT("java/lang/String"));
    unsigned int arrayClass = w.model.Class(wxT("[I"));
    unsigned int text = w.model.Add(new ConstantString(w.Utf8(wxT("say \"hi\"\n"))));
    unsigned int minus = w.model.Add(new ConstantInteger(-7));
    w.Local(3, wxT("unnamed"), wxT("I"))->nameIndex = -1;
    const TextCase cases[] = {
        {"this", [] { return This(); }, "this"},
        {"named load", [] { return A(); }, "a"},
        {"load without a variable", [] { return ILoadOf(9); }, "???"},
        {"load of an unnamed variable", [] { return ILoadOf(3); }, "???"},
        {"load outside the variable's range", [] { return ILoadOf(1, At(5000, 0)); }, "???"},
        {"store", [] { return IStoreOf(1, IntConst(5)); }, "a = 5"},
        {"store without a variable", [] { return IStoreOf(9, IntConst(5)); }, "??? = 5"},
        {"null", [] { return new AConstNull(Opcodes::ACONST_NULL, 0, 0); }, "null"},
        {"char constant", [] { return Typed(97, wxT("C")); }, "'a'"},
        {"boolean constants", [] { return Bin(wxT("=="), 7, Typed(1, wxT("Z")), Typed(0, wxT("Z"))); }, "true == false"},
        {"byte constant", [] { return new BIPush(Opcodes::BIPUSH, 0, 0, -100); }, "-100"},
        {"long constant", [] { return new LConst(Opcodes::LCONST, 0, 0, 1); }, "1L"},
        {"float constant", [] { return new FConst(Opcodes::FCONST, 0, 0, 2); }, "2.0F"},
        {"double constant", [] { return new DConst(Opcodes::DCONST, 0, 0, 0); }, "0.0D"},
        {"class literal", [&] { return new Ldc(Opcodes::LDC, 0, 0, stringClass); }, "String.class"},
        {"array class literal", [&] { return new Ldc(Opcodes::LDC, 0, 0, arrayClass); }, "int[].class"},
        {"string literal", [&] { return new Ldc(Opcodes::LDC, 0, 0, text); }, "\"say \\\"hi\\\"\\n\""},
        {"negated negative ldc", [&] { return Neg(new Ldc(Opcodes::LDC, 0, 0, minus)); }, "-(-7)"},
        {"caught exception of a finally handler", [] { return new ExceptionLoad(Opcodes::EXCEPTIONLOAD, 0, 0, 2, 0); },
         "finally"},
        {"caught exception", [&] { return new ExceptionLoad(Opcodes::EXCEPTIONLOAD, 0, 0, 2, w.Utf8(wxT("Ljava/lang/Exception;"))); },
         "o"},
        {"caught exception without slot", [&] { return new ExceptionLoad(Opcodes::EXCEPTIONLOAD, 0, 0, 0xFFFFFFFFu, w.Utf8(wxT("Ljava/lang/Exception;"))); },
         "???"},
        {"return", [] { return new Return(Opcodes::RETURN, 0, 0); }, "return"},
        {"return of a value", [] { return new ReturnInstruction(Opcodes::VALUERETURN, 0, 0, Bin(wxT("+"), 4, A(), IntConst(1))); },
         "return a + 1"},
        {"throw", [] { return new AThrow(Opcodes::ATHROW, 0, 0, O()); }, "throw o"},
        {"assert with a message",
         [&] { return new AssertInstruction(Opcodes::ASSERT, 0, 0, IfZero(CMP_GT, A()), new Ldc(Opcodes::LDC, 0, 0, text)); },
         "assert (a > 0) : \"say \\\"hi\\\"\\n\""},
        {"switch instruction", [] { return new LookupSwitch(Opcodes::LOOKUPSWITCH, 0, 0, A(), 0, 0); }, "switch (a)"},
        {"pop", [] { return new Pop(Opcodes::POP, 0, 0, Bin(wxT("+"), 4, A(), IntConst(1))); }, "(a + 1)"},
        {"new without constructor", [&] { return new New(Opcodes::NEW, 0, 0, stringClass); }, "new java/lang/String"},
    };
    // The element count comes from the array size, so rows can be added without touching this
    // line.
    Check(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST_F(MemberTest, FieldReceivers)
{
    unsigned int count = w.model.Fieldref(wxT("p/C"), wxT("count"), wxT("I"));
    unsigned int other = w.model.Fieldref(wxT("p/Other"), wxT("size"), wxT("I"));
    unsigned int keyword = w.model.Fieldref(wxT("p/C"), wxT("goto"), wxT("I"));
    // A field named a clashes with the local a, so the writer must keep the receiver: the expected
    // text is "this.a", while the unclashing count prints bare.
    unsigned int shadowedByLocal = w.model.Fieldref(wxT("p/C"), wxT("a"), wxT("I"));
    unsigned int total = w.model.Fieldref(wxT("p/C"), wxT("total"), wxT("J"));
    // q/Far is in references and p/Near shares the class's package, so both print as "Far.MAX" and
    // "Near.MIN" with no package.
    unsigned int far = w.model.Fieldref(wxT("q/Far"), wxT("MAX"), wxT("I"));
    unsigned int near = w.model.Fieldref(wxT("p/Near"), wxT("MIN"), wxT("I"));
    // Wraps an index and a receiver in a GETFIELD node; every field case below goes through it.
    auto get = [](unsigned int index, Instruction* receiver) {
        return new GetField(Opcodes::GETFIELD, 0, 0, index, receiver);
    };
    unsigned int next = w.model.Methodref(wxT("p/C"), wxT("next"), wxT("()Lp/Other;"));
    w.Pool().GetConstantMethodref(next)->returnedSignature = wxT("Lp/Other;"); // as the class analysis sets it
    const TextCase cases[] = {
        {"field of this", [&] { return get(count, This()); }, "count"},
        {"field of another object", [&] { return get(other, O()); }, "o.size"},
        {"field of a call's result", [&] { return get(other, Virtual(next, This())); },
         "next().size"},
        {"field hidden by a local", [&] { return get(shadowedByLocal, This()); }, "this.a"},
        {"keyword field", [&] { return get(keyword, This()); }, "zqField_goto"},
        {"store into a field of this", [&] { return new PutField(Opcodes::PUTFIELD, 0, 0, count, This(), A()); }, "count = a"},
        {"store into another object's field",
         [&] { return new PutField(Opcodes::PUTFIELD, 0, 0, other, O(), Bin(wxT("+"), 4, A(), IntConst(1))); }, "o.size = (a + 1)"},
        {"static field of this class", [&] { return new GetStatic(Opcodes::GETSTATIC, 0, 0, total); }, "total"},
        {"static field of an imported class", [&] { return new GetStatic(Opcodes::GETSTATIC, 0, 0, far); }, "Far.MAX"},
        {"static field of a class of the package", [&] { return new GetStatic(Opcodes::GETSTATIC, 0, 0, near); }, "Near.MIN"},
        {"static store", [&] { return new PutStatic(Opcodes::PUTSTATIC, 0, 0, total, new LConst(Opcodes::LCONST, 0, 0, 1)); },
         "total = 1L"},
        {"array length", [&] { return new ArrayLength(Opcodes::ARRAYLENGTH, 0, 0, get(other, O())); }, "o.size.length"},
    };
    // First pass runs with writeThisPrefix at its fixture value, where a field of this prints
    // without "this.".
    Check(cases, sizeof(cases) / sizeof(cases[0]));

    // With the prefix on, fields of this print "this.count", yet the second row expects "run()":
    // the setting is checked to touch fields only.
    w.prefs.writeThisPrefix = 1;
    const TextCase prefixed[] = {
        {"field of this with the prefix", [&] { return get(count, This()); }, "this.count"},
        {"method of this never shows it", [&] { return Virtual(w.model.Methodref(wxT("p/C"), wxT("run"), wxT("()V")), This()); },
         "run()"},
    };
    // The count 2 matches the two rows of prefixed.
    Check(prefixed, 2);
}

// Fields and methods of enclosing instances: Outer.this shows only when a
// nearer class declares a member of the same name.
TEST(MemberOuterTest, EnclosingInstances)
{
    WriterFixture outer(wxT("p/Outer"));
    // The fixture's field list is emptied first so that x is Outer's only field.
    outer.classFile->fields.SetSize(0);
    ModelBuilder::AppendMember(outer.classFile->fields, new Field(0, outer.Utf8(wxT("x")), outer.Utf8(wxT("I"))));
    ClassFile* middle = AddInner(outer.classFile, wxT("p/Outer$Middle"), 0);
    ClassFile* inner = AddInner(middle, wxT("p/Outer$Middle$Inner"), 0);
    // Middle lies between Inner and Outer, so its field y hides Outer's y for code in Inner;
    // Outer's x has no such rival.
    ModelBuilder::AppendMember(middle->fields, new Field(0, middle->constants.AddConstantUtf8(wxT("y")),
                                                         middle->constants.AddConstantUtf8(wxT("I"))));

    // Writing inside Inner.
    ConstantPool& pool = inner->constants;
    // A Fieldref named this of type Lp/Outer; it is read with the OUTERCLASSTHIS opcode below to
    // stand for the enclosing Outer instance.
    unsigned int outerThis = pool.AddConstantFieldref(pool.AddConstantClass(pool.AddConstantUtf8(wxT("p/Outer"))),
                                                      pool.AddConstantNameAndType(pool.AddConstantUtf8(wxT("this")),
                                                                                  pool.AddConstantUtf8(wxT("Lp/Outer;"))));
    unsigned int outerX = pool.AddConstantFieldref(pool.AddConstantClass(pool.AddConstantUtf8(wxT("p/Outer"))),
                                                   pool.AddConstantNameAndType(pool.AddConstantUtf8(wxT("x")),
                                                                               pool.AddConstantUtf8(wxT("I"))));
    unsigned int outerY = pool.AddConstantFieldref(pool.AddConstantClass(pool.AddConstantUtf8(wxT("p/Outer"))),
                                                   pool.AddConstantNameAndType(pool.AddConstantUtf8(wxT("y")),
                                                                               pool.AddConstantUtf8(wxT("I"))));
    unsigned int outerRun = pool.AddConstantMethodref(pool.AddConstantClass(pool.AddConstantUtf8(wxT("p/Outer"))),
                                                      pool.AddConstantNameAndType(pool.AddConstantUtf8(wxT("run")),
                                                                                  pool.AddConstantUtf8(wxT("()V"))));
    // Preferences, references, locals and printer are built by hand instead of through
    // WriterFixture, so the visitor can be pointed at Inner's pool and class.
    Preferences prefs = Preferences();
    ReferenceMap references;
    LocalVariables locals;
    RecordingPrinter printer;
    // Clearing the log before each write makes Text() return only that write's output; a new
    // visitor is made per call with inner as the current class.
    auto write = [&](Instruction* node) {
        Owned tree(node);
        printer.log.calls.clear();
        FastSourceWriterVisitor visitor(&prefs, &printer, &references, &pool, &locals, inner, 0);
        visitor.Visit(tree.get());
        return printer.Text().ToStdString(wxConvUTF8);
    };
    auto outerInstance = [&] { return new GetStatic(Opcodes::OUTERCLASSTHIS, 0, 0, outerThis); };
    EXPECT_EQ(write(new GetField(Opcodes::GETFIELD, 0, 0, outerX, outerInstance())), "x");
    // Middle declares y, so the bare name would resolve to Middle's field and the qualifier is
    // required.
    EXPECT_EQ(write(new GetField(Opcodes::GETFIELD, 0, 0, outerY, outerInstance())), "Outer.this.y")
        << "Middle declares y: the bare name would mean Middle's";
    EXPECT_EQ(write(Virtual(outerRun, outerInstance())), "run()");
    EXPECT_EQ(write(outerInstance()), "Outer.this");
    ModelBuilder::AppendMember(middle->methods, new Method(0, middle->constants.AddConstantUtf8(wxT("run")),
                                                           middle->constants.AddConstantUtf8(wxT("()V"))));
    // Once Middle has a run()V, the same call needs the qualifier, as y did.
    EXPECT_EQ(write(Virtual(outerRun, outerInstance())), "Outer.this.run()");
    prefs.writeThisPrefix = 1;
    // With writeThisPrefix on, even the unshadowed x is written with its enclosing qualifier.
    EXPECT_EQ(write(new GetField(Opcodes::GETFIELD, 0, 0, outerX, outerInstance())), "Outer.this.x");

    // A captured local variable shows under its own name.
    unsigned int captured = pool.AddConstantFieldref(inner->thisClassIndex,
                                                     pool.AddConstantNameAndType(pool.AddConstantUtf8(wxT("val$n")),
                                                                                 pool.AddConstantUtf8(wxT("I"))));
    Field* field = new Field(0x1010, pool.AddConstantUtf8(wxT("val$n")), pool.AddConstantUtf8(wxT("I")));
    field->capturedVariableNameIndex = static_cast<int>(pool.AddConstantUtf8(wxT("n")));
    ModelBuilder::AppendMember(inner->fields, field);
    // Declares slot 0 as this of type Inner for offsets 0 to 100, so ALoadOf(0) is Inner's own
    // this as receiver.
    locals.Add(new LocalVariable(0, 100, static_cast<int>(pool.AddConstantUtf8(wxT("this"))),
                                 static_cast<int>(pool.AddConstantUtf8(wxT("Lp/Outer$Middle$Inner;"))), 0));
    // Runs after every entry used by the captured-field case has been added to Inner's pool and
    // before the write that reads them.
    inner->constants.Initialize();
    EXPECT_EQ(write(new GetField(Opcodes::GETFIELD, 0, 0, captured, ALoadOf(0))), "n");
}

TEST_F(MemberTest, Calls)
{
    unsigned int run = w.model.Methodref(wxT("p/C"), wxT("run"), wxT("(I)V"));
    unsigned int keyword = w.model.Methodref(wxT("p/C"), wxT("goto"), wxT("()V"));
    unsigned int otherRun = w.model.Methodref(wxT("p/Other"), wxT("run"), wxT("(II)V"));
    // helper is static in p/C, so a call prints bare; abs lives in java/lang/Math, outside
    // references, and prints fully qualified.
    unsigned int helper = w.model.Methodref(wxT("p/C"), wxT("helper"), wxT("(I)I"));
    unsigned int abs = w.model.Methodref(wxT("java/lang/Math"), wxT("abs"), wxT("(I)I"));
    unsigned int secret = w.model.Methodref(wxT("p/C"), wxT("secret"), wxT("()V"));
    unsigned int inherited = w.model.Methodref(wxT("p/C"), wxT("toString"), wxT("()Ljava/lang/String;"));
    unsigned int parentHash = w.model.Methodref(wxT("java/lang/Object"), wxT("hashCode"), wxT("()I"));
    // secret is declared private in p/C, so invokespecial on it is a plain call, "secret()";
    // toString is not declared there, so the same opcode prints "super.toString()".
    ModelBuilder::AppendMember(w.classFile->methods, new Method(Base::ACC_PRIVATE, w.Utf8(wxT("secret")), w.Utf8(wxT("()V"))));
    const TextCase cases[] = {
        {"method of this", [&] { return Virtual(run, This(), {A()}); }, "run(a)"},
        {"method of another object", [&] { return Virtual(otherRun, O(), {A(), IntConst(2)}); }, "o.run(a, 2)"},
        {"method named like a keyword", [&] { return Virtual(keyword, This()); }, "zqMethod_goto()"},
        {"method of a cast", [&] { return Virtual(otherRun, new CheckCast(Opcodes::CHECKCAST, 0, 0, w.model.Class(wxT("p/Other")), O()), {}); },
         "((Other)o).run()"},
        {"static method of this class", [&] { return StaticCall(helper, {A()}); }, "helper(a)"},
        {"static method of another class", [&] { return StaticCall(abs, {Neg(A())}); }, "java.lang.Math.abs(-a)"},
        {"nested calls", [&] { return StaticCall(helper, {StaticCall(helper, {A()})}); }, "helper(helper(a))"},
        {"private method through invokespecial", [&] { return Special(secret, This()); }, "secret()"},
        {"inherited method through invokespecial", [&] { return Special(inherited, This()); }, "super.toString()"},
        {"super method of the parent", [&] { return Special(parentHash, This()); }, "super.hashCode()"},
        {"invokespecial on another object", [&] { return Special(secret, O()); }, "o.secret()"},
    };
    Check(cases, sizeof(cases) / sizeof(cases[0]));
}

// this(...) and super(...) leave out exactly the arguments the compiler adds.
// invokespecial on this of a super interface's default method: the
// interface names the call, so that it does not reach the super class's
// method of the same name.
TEST_F(MemberTest, InterfaceSuperCalls)
{
    // The class is given one super interface, p/Polite; greet on it prints "Polite.super.greet()",
    // while q/Loud, not among the interfaces and not in references, prints fully qualified.
    w.classFile->interfaces.SetSize(1);
    w.classFile->interfaces.items[0] = w.model.Class(wxT("p/Polite"));
    // Builds an InterfaceMethodref of the given owner and name with descriptor ()V.
    auto interfaceMethod = [&](const wxChar* owner, const wxChar* name) {
        return w.model.Add(new ConstantInterfaceMethodref(w.model.Class(owner), w.model.NameAndType(name, wxT("()V"))));
    };
    // The same method through a plain Methodref must give the same "Polite.super" form, so the
    // owner decides the output, not the entry kind.
    unsigned int politeAsMethodref = w.model.Methodref(wxT("p/Polite"), wxT("greet"), wxT("()V"));
    unsigned int polite = interfaceMethod(wxT("p/Polite"), wxT("greet"));
    unsigned int loud = interfaceMethod(wxT("q/Loud"), wxT("shout"));
    // An interface method whose owner is p/C itself falls back to "super.run()".
    unsigned int own = interfaceMethod(wxT("p/C"), wxT("run"));
    unsigned int parent = w.model.Methodref(wxT("java/lang/Object"), wxT("hashCode"), wxT("()I"));
    const TextCase cases[] = {
        {"default method of a super interface", [&] { return Special(polite, This()); }, "Polite.super.greet()"},
        {"super interface named by a Methodref", [&] { return Special(politeAsMethodref, This()); },
         "Polite.super.greet()"},
        {"interface method of another interface", [&] { return Special(loud, This()); }, "q.Loud.super.shout()"},
        {"the super class's method", [&] { return Special(parent, This()); }, "super.hashCode()"},
        {"interface method named by the class itself", [&] { return Special(own, This()); }, "super.run()"},
    };
    Check(cases, sizeof(cases) / sizeof(cases[0]));
    // On another object than this the call has no source form: `o.greet()`
    // would call the override. The method fails.
    for (unsigned int method : {polite, parent}) {
        // The catch takes only Exception*, which is deleted; writing text or throwing any other
        // type fails the test.
        Owned tree(Special(method, O()));
        try {
            w.Write(tree.get());
            ADD_FAILURE() << "written: " << w.Text();
        } catch (Exception* e) {
            delete e;
        }
    }
}

TEST(ConstructorCallTest, HiddenArguments)
{
    // A class name and flags, whether it is inner, the constructor's owner and descriptor, how
    // many int arguments the call passes, and the expected text.
    struct Case {
        const char* name;
        const char* className;
        unsigned short classFlags;
        bool inner;
        const char* owner;
        const char* descriptor;
        int arguments;
        const char* text;
    };
    // In the inner-class this() row the descriptor (Lp/O;I)V takes two arguments, arg0 and arg1;
    // arg0 is the outer instance, so only "this(arg1)" is shown. The static nested rows keep every
    // argument, even the Lp/O value in the super(o) row.
    const Case cases[] = {
        {"this() in an enum", "p/E", 0x4021, false, "p/E", "(Ljava/lang/String;II)V", 3, "this(arg2)"},
        {"this() in an inner class", "p/O$In", 0x0000, true, "p/O$In", "(Lp/O;I)V", 2, "this(arg1)"},
        {"this() in a static nested class", "p/O$S", 0x0008, true, "p/O$S", "(I)V", 1, "this(arg0)"},
        {"this() in a top-level class", "p/T", 0x0021, false, "p/T", "(II)V", 2, "this(arg0, arg1)"},
        {"super() of an inner class extending an inner class", "p/O$B", 0x0000, true, "p/O$A", "(Lp/O;I)V", 2,
         "super(arg1)"},
        {"super(x) of an inner class extending a top-level class", "p/O$In", 0x0000, true, "p/Base", "(I)V", 1,
         "super(arg0)"},
        {"super(x) of a static nested class", "p/O$S", 0x0008, true, "p/Base", "(I)V", 1, "super(arg0)"},
        {"super(o) of a static nested class passing an outer object", "p/O$S", 0x0008, true, "p/Base", "(Lp/O;)V", 1,
         "super(arg0)"},
        {"super() of a top-level class", "p/T", 0x0021, false, "java/lang/Object", "()V", 0, "super()"},
    };
    for (const Case& c : cases) {
        // Fresh fixtures per case keep pools and classes from leaking between rows.
        WriterFixture outer(wxT("p/O"));
        WriterFixture top(c.className, c.classFlags);
        ClassFile* classFile = top.classFile;
        if (c.inner)
            classFile->outerClass = outer.classFile;
        top.ThisLocal();
        // Arguments sit in slots 10 upward, named arg0 onward, so the text shows which positions
        // survived.
        for (int i = 0; i < c.arguments; i++)
            top.Local(10 + i, wxString::Format(wxT("arg%d"), i), wxT("I"));
        InvokeNoStaticInstruction* call =
            Special(top.model.Methodref(c.owner, wxT("<init>"), c.descriptor), ALoadOf(0));
        for (int i = 0; i < c.arguments; i++)
            call->args.Add(ILoadOf(10 + i));
        Owned tree(call);
        top.Write(tree.get());
        EXPECT_EQ(top.Text(), c.text) << c.name;
        // The link into the other fixture's class is cleared before both fixtures leave scope at
        // the end of the iteration.
        classFile->outerClass = nullptr;
    }
}

TEST(CreationTest, InnerStaticAnonymousAndOtherClasses)
{
    WriterFixture w(wxT("p/C"));
    w.ThisLocal();
    w.Local(1, wxT("a"), wxT("I"));
    ClassFile* inner = AddInner(w.classFile, wxT("p/C$In"), 0);
    ClassFile* nested = AddInner(w.classFile, wxT("p/C$S"), Base::ACC_STATIC);
    ClassFile* anonymous = AddInner(w.classFile, wxT("p/C$1"), 0, wxT("p/Base"));
    (void)inner;
    (void)nested;
    // The anonymous class prints under this super type, which is why the creation below expects
    // "new Base".
    ASSERT_EQ(anonymous->displaySuperType, wxT("p/Base"));
    // The anonymous class's constructor passes one of its two own arguments
    // (after the outer instance) to the super constructor.
    ModelBuilder::AppendMember(anonymous->methods, new Method(0, anonymous->constants.AddConstantUtf8(wxT("<init>")),
                                                              anonymous->constants.AddConstantUtf8(wxT("(Lp/C;II)V"))));
    anonymous->methods.items[0]->superConstructorParameterCount = 1;

    // new In gets the outer instance as its first argument and prints "new In(a)"; the static
    // nested S has none and prints "new S(a)".
    unsigned int newInner = w.model.Methodref(wxT("p/C$In"), wxT("<init>"), wxT("(Lp/C;I)V"));
    unsigned int newNested = w.model.Methodref(wxT("p/C$S"), wxT("<init>"), wxT("(I)V"));
    unsigned int newAnonymous = w.model.Methodref(wxT("p/C$1"), wxT("<init>"), wxT("(Lp/C;II)V"));
    unsigned int newAnonymousStatic = w.model.Methodref(wxT("p/C$1"), wxT("<init>"), wxT("(II)V"));
    unsigned int newOther = w.model.Methodref(wxT("java/util/ArrayList"), wxT("<init>"), wxT("(I)V"));
    w.references.Add(wxT("java/util/ArrayList"));

    Owned t1(NewOf(newInner, {ALoadOf(0), ILoadOf(1)}));
    w.Write(t1.get());
    EXPECT_EQ(w.Text(), "new In(a)");
    Owned t2(NewOf(newNested, {ILoadOf(1)}));
    w.Write(t2.get());
    EXPECT_EQ(w.Text(), "new S(a)");
    Owned t3(NewOf(newOther, {IntConst(4)}));
    // Write returns the log of printer calls, so this row checks how each token was printed, not
    // only the text.
    EXPECT_EQ(w.Write(t3.get()), "K'new'@0 ' '@0 C'ArrayList'@0 '('@0 N'4'@0 $)@0");

    // Arguments are this, a and 7; this is the hidden outer instance, and of the two own arguments
    // the superConstructorParameterCount of 1 keeps only a, giving "(a", followed by an empty
    // body.
    Owned t4(NewOf(newAnonymous, {ALoadOf(0), ILoadOf(1), IntConst(7)}));
    // 99 is a sentinel; the check after the write shows Write stored 0 in it.
    unsigned short last = 99;
    EXPECT_EQ(w.Write(t4.get(), &last), "K'new'@0 ' '@0 C'Base'@0 '(a'@0 $)@0 { }");
    EXPECT_EQ(last, 0);
    // In a static method nothing precedes the arguments; without the
    // constructor every argument is shown.
    w.methodFlags = Base::ACC_STATIC;
    // The descriptor (II)V matches none of the anonymous class's methods, whose only constructor
    // is (Lp/C;II)V, so both a and 7 are shown.
    Owned t5(NewOf(newAnonymousStatic, {ILoadOf(1), IntConst(7)}));
    w.Write(t5.get());
    EXPECT_EQ(w.Text(), "new Base(a, 7)");
}

TEST(ArrayTest, Creations)
{
    WriterFixture w;
    w.references.Add(wxT("java/lang/String"));
    w.Local(1, wxT("a"), wxT("I"));
    w.Local(2, wxT("arr"), wxT("[I"));
    unsigned int stringArray = w.model.Class(wxT("[Ljava/lang/String;"));
    unsigned int string = w.model.Class(wxT("java/lang/String"));
    unsigned int intMatrix = w.model.Class(wxT("[[I"));
    unsigned int intCube = w.model.Class(wxT("[[[I"));
    unsigned int intArray = w.model.Class(wxT("[I"));
    // Dimensions are given last first: {3, 2} on int[][] becomes "new int[2][3]", and a single {2}
    // on the three-level type leaves two empty brackets, "new int[2][][]".
    auto multi = [](unsigned int index, std::initializer_list<Instruction*> lastFirst) {
        MultiANewArray* node = new MultiANewArray(Opcodes::MULTIANEWARRAY, 0, 0, index);
        node->dimensions.SetSize(static_cast<unsigned int>(lastFirst.size()));
        unsigned int i = 0;
        for (Instruction* d : lastFirst)
            node->dimensions.items[i++] = d;
        return node;
    };
    // Captures nothing, so it can be static; creation may be null, as in the "initialiser alone"
    // row.
    static auto init = [](unsigned short opcode, Instruction* creation, std::initializer_list<Instruction*> values) {
        InitArrayInstruction* node = new InitArrayInstruction(opcode, 0, 0, creation);
        for (Instruction* v : values)
            node->values.Add(v);
        return node;
    };
    const TextCase cases[] = {
        {"anewarray of an array class", [&] { return new ANewArray(Opcodes::ANEWARRAY, 0, 0, stringArray, IntConst(2)); },
         "new String[2][]"},
        {"anewarray", [&] { return new ANewArray(Opcodes::ANEWARRAY, 0, 0, string, ILoadOf(1)); }, "new String[a]"},
        {"newarray", [] { return new NewArray(Opcodes::NEWARRAY, 0, 0, 10, IntConst(3)); }, "new int[3]"},
        {"newarray of an unknown type", [] { return new NewArray(Opcodes::NEWARRAY, 0, 0, 3, IntConst(3)); }, "new [3]"},
        {"two dimensions", [&] { return multi(intMatrix, {IntConst(3), IntConst(2)}); }, "new int[2][3]"},
        {"one of three dimensions given", [&] { return multi(intCube, {IntConst(2)}); }, "new int[2][][]"},
        {"initialised int array", [] { return init(Opcodes::NEWINITARRAY, new NewArray(Opcodes::NEWARRAY, 0, 0, 10, IntConst(2)), {IntConst(1), IntConst(2)}); },
         "new int[] { 1, 2 }"},
        {"initialised array of arrays",
         [&] { return init(Opcodes::NEWINITARRAY, new ANewArray(Opcodes::ANEWARRAY, 0, 0, intArray, IntConst(1)), {ALoadOf(2)}); },
         "new int[][] { arr }"},
        {"initialiser alone", [] { return init(Opcodes::INITARRAY, nullptr, {IntConst(1), IntConst(2), IntConst(3)}); }, "{ 1, 2, 3 }"},
        {"element", [] { return new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 0, 0, ALoadOf(2), ILoadOf(1), wxT("I")); },
         "arr[a]"},
        {"element store", [] { return new ArrayStoreInstruction(Opcodes::ARRAYSTORE, 0, 0, ALoadOf(2), IntConst(0), ILoadOf(1), wxT("I")); },
         "arr[0] = a"},
        {"length", [] { return new ArrayLength(Opcodes::ARRAYLENGTH, 0, 0, ALoadOf(2)); }, "arr.length"},
    };
    // Loops inline instead of using a fixture, since this test owns its WriterFixture.
    for (const TextCase& c : cases) {
        Owned tree(c.build());
        w.Write(tree.get());
        EXPECT_EQ(w.Text(), c.text) << c.name;
    }
}

TEST(DeclarationTest, TypesNamesAndMarkers)
{
    WriterFixture w(wxT("p/C"));
    ClassFile* anonymous = AddInner(w.classFile, wxT("p/C$1"), 0, wxT("p/Base"));
    (void)anonymous;
    // finalFlag adds the "final" modifier to the declaration.
    w.Local(1, wxT("n"), wxT("I"))->finalFlag = 1;
    // r's type is the anonymous p/C$1, which the declaration shows as its super type, Base.
    w.Local(2, wxT("r"), wxT("Lp/C$1;"));
    w.Local(3, wxT("u"), wxT("I"))->signatureIndex = -2;
    w.Local(4, wxT("v"), wxT("I"))->signatureIndex = -1;
    w.Local(5, wxT("m"), wxT("[[J"));
    // Wraps an optional store; a null store gives a bare declaration such as "long[][] m".
    auto declare = [](unsigned int slot, Instruction* store) {
        return new FastDeclaration(Opcodes::DECLARATION, 0, 0, slot, store);
    };
    const TextCase cases[] = {
        {"final with a value", [&] { return declare(1, IStoreOf(1, IntConst(5))); }, "final int n = 5"},
        {"anonymous class type", [&] { return declare(2, nullptr); }, "Base r"},
        {"undecided type", [&] { return declare(3, IStoreOf(3, IntConst(0))); }, "??? u = 0"},
        {"unknown reference type", [&] { return declare(4, nullptr); }, "??? v"},
        {"array type", [&] { return declare(5, nullptr); }, "long[][] m"},
        {"no variable, with a store", [&] { return declare(9, IStoreOf(9, IntConst(1))); }, "??? = 1"},
        {"no variable, bare", [&] { return declare(9, nullptr); }, "???"},
    };
    for (const TextCase& c : cases) {
        Owned tree(c.build());
        w.Write(tree.get());
        EXPECT_EQ(w.Text(), c.text) << c.name;
    }
}

// Malformed trees and pools end in the program's exceptions.
TEST(HostileExpressionTest, BadIndexesShapesAndDepth)
{
    WriterFixture w;
    // Passes only if something was thrown and not by value; a silent write or a plain return fails
    // with the given name.
    auto expectThrow = [&](Instruction* node, const char* name) {
        Owned tree(node);
        Outcome outcome = CaptureOutcome([&] { w.Write(tree.get()); });
        EXPECT_TRUE(outcome.kind != "none" && !outcome.byValue) << name << ": " << outcome;
    };
    unsigned int utf8 = w.Utf8(wxT("text"));
    expectThrow(new GetStatic(Opcodes::GETSTATIC, 0, 0, 5000), "field index beyond the pool");
    expectThrow(new GetStatic(Opcodes::GETSTATIC, 0, 0, utf8), "field index of a Utf8 entry");
    expectThrow(new Invokestatic(Opcodes::INVOKESTATIC, 0, 0, 0), "method index 0");
    expectThrow(new Ldc(Opcodes::LDC, 0, 0, utf8), "ldc of a Utf8 entry");
    expectThrow(new CheckCast(Opcodes::CHECKCAST, 0, 0, 4000, ILoadOf(1)), "cast index beyond the pool");
    // A Return object carrying the GETFIELD opcode, so the node's class does not match what its
    // opcode implies.
    expectThrow(new Return(Opcodes::GETFIELD, 0, 0), "node of the wrong class for its opcode");
    expectThrow(new InitArrayInstruction(Opcodes::NEWINITARRAY, 0, 0, nullptr), "initialiser without creation");
    // The variable's name points at a Class entry, not a Utf8, so reading the name must throw.
    w.Local(1, wxT("x"), wxT("I"))->nameIndex = static_cast<int>(w.model.Class(wxT("p/Q")));
    expectThrow(ILoadOf(1), "variable name index of a Class entry");

    // A chain of negations far deeper than the bound.
    Instruction* deep = ILoadOf(2);
    // Each Neg wraps the last, giving 5000 nested levels over one load.
    for (int i = 0; i < 5000; i++)
        deep = Neg(deep);
    expectThrow(deep, "deep tree");
}

// The deepest trees the bound lets through are written on a small stack;
// deeper ones throw there too.
TEST(HostileExpressionTest, DeepTreesOnASmallStack)
{
    WriterFixture w;
    w.Local(1, wxT("a"), wxT("I"));
    const unsigned int limit = DepthLimit::MAX_TREE_DEPTH;
    std::function<Instruction*(Instruction*)> wrappers[] = {
        [](Instruction* v) { return Neg(v); },
        [](Instruction* v) { return Bin(wxT("-"), Priority::ADDITIVE, ILoadOf(1), v); },
        [](Instruction* v) { return new CheckCast(Opcodes::CHECKCAST, 0, 0, 0, v); },
        [](Instruction* v) { return new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 0, 0, v, IntConst(0), wxT("I")); },
    };
    for (auto& wrap : wrappers) {
        Instruction* node = ILoadOf(1);
        // limit - 1 wrappers over the leaf make the tree exactly limit levels deep, the most the
        // bound allows; the four wrappers reach the unary, binary right-operand, cast and
        // array-load paths.
        for (unsigned int i = 0; i + 1 < limit; i++)
            node = wrap(node);
        Owned tree(node);
        Outcome outcome;
        // The write runs inside RunOnSmallStack, so a writer that used too much stack per level
        // would fail here even within the bound.
        RunOnSmallStack([&] { outcome = CaptureOutcome([&] { w.Write(tree.get()); }); });
        // Casts to the class of pool index 0 print an empty type; what
        // matters is that the writer finished.
        EXPECT_EQ("none", outcome.kind) << outcome;
        // release() moves the tree into the two new wrappers, which more then holds alone; the
        // result is two levels past the bound and must throw.
        Instruction* deeper = wrap(wrap(tree.release()));
        Owned more(deeper);
        RunOnSmallStack([&] { outcome = CaptureOutcome([&] { w.Write(more.get()); }); });
        EXPECT_TRUE(outcome.kind != "none" && !outcome.byValue) << outcome;
    }
}

// Anonymous classes nest inside the expressions that create them, and each
// body's methods are written by visitors of their own: the nesting of the
// enclosing expressions must still count, or a chain of anonymous classes,
// each created at the bottom of a tree just within the bound, would add the
// trees' depths up on the stack.
TEST(HostileExpressionTest, NestedAnonymousClassesShareTheBound)
{
    WriterFixture w(wxT("p/C"));
    const unsigned int levels = 8;
    // Each tree has MAX_TREE_DEPTH - 8 negations above its new, just within the bound, and there
    // are 8 levels: without a shared bound the stack would need about eight times the depth.
    const unsigned int depth = DepthLimit::MAX_TREE_DEPTH - 8;
    auto deepNew = [depth](unsigned int constructor) {
        Instruction* node = NewOf(constructor);
        for (unsigned int i = 0; i < depth; i++)
            node = Neg(node);
        return node;
    };
    // p/C creates p/C$1, whose method creates p/C$1$1, and so on.
    ClassFile* outer = w.classFile;
    wxString name = wxT("p/C");
    unsigned int firstConstructor = 0;
    std::vector<ClassFile*> chain;
    std::vector<std::unique_ptr<AttributeCode::Code>> codes;
    // Each pass makes the next anonymous class inside the last, adds its constructor to the outer
    // class's pool and, past level 0, puts a deep new of it in the previous class's method m.
    for (unsigned int level = 0; level < levels; level++) {
        wxString innerName = name + wxT("$1");
        ClassFile* inner = AddInner(outer, innerName, 0, wxT("p/Base"));
        ASSERT_FALSE(inner->displaySuperType.empty());
        unsigned int constructor = outer->constants.AddConstantMethodref(
            outer->constants.AddConstantClass(outer->constants.AddConstantUtf8(innerName)),
            outer->constants.AddConstantNameAndType(outer->constants.AddConstantUtf8(wxT("<init>")),
                                                    outer->constants.AddConstantUtf8(wxT("()V"))));
        if (level == 0)
            firstConstructor = constructor;
        else
            chain.back()->methods.items[0]->statements.Add(deepNew(constructor));
        Method* method = new Method(Base::ACC_STATIC, inner->constants.AddConstantUtf8(wxT("m")),
                                    inner->constants.AddConstantUtf8(wxT("()V")));
        ModelBuilder::AppendMember(inner->methods, method);
        // codes owns each Code object; method->code only points into it, so the vector must
        // outlive the write.
        codes.emplace_back(new AttributeCode::Code());
        method->code = codes.back().get();
        chain.push_back(inner);
        outer = inner;
        name = innerName;
    }
    Owned tree(deepNew(firstConstructor));
    w.methodFlags = Base::ACC_STATIC;
    bool finished = false;
    RunOnSmallStack([&] {
        Outcome outcome = CaptureOutcome([&] { w.Write(tree.get()); });
        EXPECT_FALSE(outcome.byValue) << outcome;
        finished = true;
    });
    EXPECT_TRUE(finished);
    // A body past the bound is shown as its listing instead.
    EXPECT_NE(w.Text().find("// Byte code:"), std::string::npos);
}

} // namespace
