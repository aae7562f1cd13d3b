// Fields named by the class that owns them: the qualifier a field access is
// written with ("super.", a cast of the receiver, the enclosing instance or
// the class of a static field) so that the name, looked up from the written
// receiver, finds the field the bytecode names.
#include <functional>
#include <memory>

#include "ExpressionSupport.h"

namespace {

struct TextCase {
    const char* name;
    std::function<Instruction*()> build;
    const char* text;
};

// One request: p/Outer (field `name`) with static inner classes
//   p/Outer$A extends p/Outer      declares name
//   p/Outer$B extends p/Outer$A    declares nothing
//   p/Outer$D extends p/Outer$B    declares name, count
//   p/Outer$E extends q/Base       declares name (q/Base is outside the request)
// and the writer inside one of them, with "this" in slot 0, an int `count`
// parameter in slot 1 only when asked, and a p/Outer$D `o` in slot 2.
class Request {
public:
    ModelBuilder top;
    ClassFile* outer;
    ClassFile* a;
    ClassFile* b;
    ClassFile* d;
    ClassFile* e;
    ClassFile* writer;
    Preferences prefs;
    ReferenceMap references;
    LocalVariables locals;
    RecordingPrinter printer;

    Request() : top(wxT("p/Outer")), prefs()
    {
        top.AddField(0, wxT("name"), wxT("Ljava/lang/String;"));
        outer = top.Finish();
        a = Inner(outer, wxT("p/Outer$A"), wxT("p/Outer"), {wxT("name")});
        b = Inner(outer, wxT("p/Outer$B"), wxT("p/Outer$A"), {});
        d = Inner(outer, wxT("p/Outer$D"), wxT("p/Outer$B"), {wxT("name"), wxT("count")});
        e = Inner(outer, wxT("p/Outer$E"), wxT("q/Base"), {wxT("name")});
        writer = d;
    }

    static ClassFile* Inner(ClassFile* owner, const wxString& name, const wxString& superName,
                            std::initializer_list<const wxChar*> fields)
    {
        ModelBuilder inner(name, 0x0008, superName);
        for (const wxChar* field : fields)
            inner.AddField(0, field, wxT("I"));
        ClassFile* classFile = inner.Finish();
        inner.classFile.release();
        owner->innerClassFiles.Add(classFile);
        classFile->SetOuterClass(owner);
        return classFile;
    }

    ConstantPool& Pool() { return writer->constants; }
    unsigned int Utf8(const wxString& text) { return Pool().AddConstantUtf8(text); }
    unsigned int Fieldref(const wxString& owner, const wxString& name, const wxString& descriptor = wxT("I"))
    {
        ConstantPool& pool = Pool();
        return pool.AddConstantFieldref(pool.AddConstantClass(Utf8(owner)),
                                        pool.AddConstantNameAndType(Utf8(name), Utf8(descriptor)));
    }
    void Local(unsigned int slot, const wxString& name, const wxString& signature)
    {
        locals.Add(new LocalVariable(0, 1000, static_cast<int>(Utf8(name)), static_cast<int>(Utf8(signature)),
                                     static_cast<int>(slot)));
    }
    // Writes inside `in`: "this" of that class and `o` of type p/Outer$D.
    void WriteIn(ClassFile* in)
    {
        writer = in;
        locals.entries.Clear();
        Local(0, wxT("this"), wxT("L") + in->thisClassName + wxT(";"));
        Local(2, wxT("o"), wxT("Lp/Outer$D;"));
        Pool().Initialize();
    }

    std::string TextOf(Instruction* node)
    {
        Owned tree(node);
        printer.log.calls.clear();
        FastSourceWriterVisitor visitor(&prefs, &printer, &references, &Pool(), &locals, writer, 0);
        visitor.Visit(tree.get());
        return printer.Text().ToStdString(wxConvUTF8);
    }
    void Check(const TextCase* cases, size_t count)
    {
        for (size_t i = 0; i < count; i++)
            EXPECT_EQ(TextOf(cases[i].build()), cases[i].text) << cases[i].name;
    }
};

Instruction* GetOf(unsigned int field, Instruction* receiver)
{
    return new GetField(Opcodes::GETFIELD, 0, 0, field, receiver);
}

Instruction* This() { return ALoadOf(0); }
Instruction* O() { return ALoadOf(2); }

// Rule: on "this", a field named by a super class is written bare when
// nothing between declares its name, "super." when only the current class
// does, and through a cast to the owner when a class further up hides it or
// the chain leaves the request.
TEST(FieldOwnerTest, FieldsOfThisNamedBySuperClasses)
{
    Request r;
    r.WriteIn(r.d);
    unsigned int own = r.Fieldref(wxT("p/Outer$D"), wxT("name"));
    unsigned int direct = r.Fieldref(wxT("p/Outer$B"), wxT("name"));
    unsigned int twoUp = r.Fieldref(wxT("p/Outer$A"), wxT("name"));
    unsigned int threeUp = r.Fieldref(wxT("p/Outer"), wxT("name"));
    unsigned int inherited = r.Fieldref(wxT("p/Outer$B"), wxT("size"));
    unsigned int unrelated = r.Fieldref(wxT("q/Far"), wxT("name"));
    const TextCase cases[] = {
        {"own field", [&] { return GetOf(own, This()); }, "name"},
        {"direct super's field hidden here", [&] { return GetOf(direct, This()); }, "super.name"},
        {"two up, hidden only here", [&] { return GetOf(twoUp, This()); }, "super.name"},
        {"three up, hidden between", [&] { return GetOf(threeUp, This()); }, "((Outer)this).name"},
        {"inherited field hidden nowhere", [&] { return GetOf(inherited, This()); }, "size"},
        {"owner outside the chain", [&] { return GetOf(unrelated, This()); }, "((q.Far)this).name"},
        {"store into a hidden super field",
         [&] { return new PutField(Opcodes::PUTFIELD, 0, 0, direct, This(), IntConst(1)); }, "super.name = 1"},
        {"store through a cast", [&] { return new PutField(Opcodes::PUTFIELD, 0, 0, threeUp, This(), IntConst(2)); },
         "((Outer)this).name = 2"},
        {"compound assignment of a hidden super field",
         [&] {
             return new AssignmentInstruction(Opcodes::ASSIGNMENT, 0, 0, Priority::ASSIGNMENT, wxT("+="),
                                              new PutField(Opcodes::PUTFIELD, 0, 0, direct, This(), nullptr),
                                              IntConst(3));
         },
         "super.name += 3"},
        {"compound assignment of the own field",
         [&] {
             return new AssignmentInstruction(Opcodes::ASSIGNMENT, 0, 0, Priority::ASSIGNMENT, wxT("-="),
                                              new PutField(Opcodes::PUTFIELD, 0, 0, own, This(), nullptr),
                                              IntConst(3));
         },
         "this.name -= 3"},
    };
    r.Check(cases, sizeof(cases) / sizeof(cases[0]));

    // The prefix preference and a parameter of the field's name ask for
    // "this." only where "this." means the field.
    r.prefs.writeThisPrefix = 1;
    const TextCase prefixed[] = {
        {"own field with the prefix", [&] { return GetOf(own, This()); }, "this.name"},
        {"hidden super field with the prefix", [&] { return GetOf(direct, This()); }, "super.name"},
        {"inherited field with the prefix", [&] { return GetOf(inherited, This()); }, "this.size"},
    };
    r.Check(prefixed, sizeof(prefixed) / sizeof(prefixed[0]));
    r.prefs.writeThisPrefix = 0;
    r.Local(1, wxT("size"), wxT("I"));
    EXPECT_EQ(r.TextOf(GetOf(inherited, This())), "this.size");
    EXPECT_EQ(r.TextOf(GetOf(direct, This())), "super.name");
}

// A super class outside the request: its fields are unknown, so only the
// direct super class's field is written without a cast.
TEST(FieldOwnerTest, SuperClassOutsideTheRequest)
{
    Request r;
    r.WriteIn(r.e);
    unsigned int direct = r.Fieldref(wxT("q/Base"), wxT("name"));
    unsigned int directOther = r.Fieldref(wxT("q/Base"), wxT("size"));
    unsigned int above = r.Fieldref(wxT("q/Top"), wxT("size"));
    const TextCase cases[] = {
        {"direct super's field hidden here", [&] { return GetOf(direct, This()); }, "super.name"},
        {"direct super's field not hidden", [&] { return GetOf(directOther, This()); }, "size"},
        {"field named above an unknown class", [&] { return GetOf(above, This()); }, "((q.Top)this).size"},
    };
    r.Check(cases, sizeof(cases) / sizeof(cases[0]));

    // A cycle of super classes in the request ends in a cast.
    Request cyclic;
    ClassFile* loop = Request::Inner(cyclic.outer, wxT("p/Outer$L"), wxT("p/Outer$L"), {});
    cyclic.WriteIn(loop);
    EXPECT_EQ(cyclic.TextOf(GetOf(cyclic.Fieldref(wxT("p/Outer"), wxT("name")), This())), "((Outer)this).name");
}

// Rule: on another receiver, the field is written through it only when its
// written type is the owner (a parameterised type of the owner counts).
TEST(FieldOwnerTest, OtherReceivers)
{
    Request r;
    r.WriteIn(r.d);
    unsigned int own = r.Fieldref(wxT("p/Outer$D"), wxT("name"));
    unsigned int super = r.Fieldref(wxT("p/Outer$B"), wxT("name"));
    unsigned int castClass = r.Pool().AddConstantClass(r.Utf8(wxT("p/Outer$B")));
    unsigned int next = r.Pool().AddConstantMethodref(r.Pool().AddConstantClass(r.Utf8(wxT("p/Outer$D"))),
                                                      r.Pool().AddConstantNameAndType(r.Utf8(wxT("next")),
                                                                                     r.Utf8(wxT("()Lp/Outer$D;"))));
    r.Pool().GetConstantMethodref(next)->returnedSignature = wxT("Lp/Outer$D;"); // as the class analysis sets it
    unsigned int create = r.Pool().AddConstantMethodref(r.Pool().AddConstantClass(r.Utf8(wxT("p/Outer$D"))),
                                                        r.Pool().AddConstantNameAndType(r.Utf8(wxT("<init>")),
                                                                                       r.Utf8(wxT("()V"))));
    const TextCase cases[] = {
        {"receiver of the owner's type", [&] { return GetOf(own, O()); }, "o.name"},
        {"receiver of a sub class's type", [&] { return GetOf(super, O()); }, "((Outer.B)o).name"},
        {"receiver already cast to the owner",
         [&] { return GetOf(super, new CheckCast(Opcodes::CHECKCAST, 0, 0, castClass, O())); }, "((Outer.B)o).name"},
        {"call result of a sub class's type", [&] { return GetOf(super, Virtual(next, O())); },
         "((Outer.B)o.next()).name"},
        {"created object of the owner's type", [&] { return GetOf(own, NewOf(create)); }, "new D().name"},
        {"created object of a sub class's type", [&] { return GetOf(super, NewOf(create)); },
         "((Outer.B)new D()).name"},
        {"null receiver", [&] { return GetOf(own, new AConstNull(Opcodes::ACONST_NULL, 0, 0)); },
         "((D)null).name"},
        {"store through a sub class's receiver",
         [&] { return new PutField(Opcodes::PUTFIELD, 0, 0, super, O(), IntConst(4)); }, "((Outer.B)o).name = 4"},
    };
    r.Check(cases, sizeof(cases) / sizeof(cases[0]));

    r.locals.entries.Clear();
    r.Local(0, wxT("this"), wxT("Lp/Outer$D;"));
    r.Local(2, wxT("o"), wxT("Lp/Outer$D<Ljava/lang/String;>;"));
    EXPECT_EQ(r.TextOf(GetOf(own, O())), "o.name") << "a parameterised type of the owner";
    r.locals.entries.Clear();
    r.Local(0, wxT("this"), wxT("Lp/Outer$D;"));
    r.Local(2, wxT("o"), wxT("Lp/Outer$DD;"));
    EXPECT_EQ(r.TextOf(GetOf(own, O())), "((D)o).name") << "a class whose name starts with the owner's";
}

// Rule: a static field of the current class is written by its bare name
// unless a local variable or parameter of that name hides it.
TEST(FieldOwnerTest, StaticFieldsHiddenByLocals)
{
    Request r;
    r.WriteIn(r.d);
    unsigned int total = r.Fieldref(wxT("p/Outer$D"), wxT("total"));
    unsigned int outerTotal = r.Fieldref(wxT("p/Outer"), wxT("total"));
    auto get = [&](unsigned int field) { return new GetStatic(Opcodes::GETSTATIC, 0, 0, field); };
    EXPECT_EQ(r.TextOf(get(total)), "total");
    EXPECT_EQ(r.TextOf(get(outerTotal)), "Outer.total");
    r.Local(1, wxT("total"), wxT("I"));
    const TextCase cases[] = {
        {"read hidden by a local", [&] { return get(total); }, "D.total"},
        {"store hidden by a local", [&] { return new PutStatic(Opcodes::PUTSTATIC, 0, 0, total, IntConst(1)); },
         "D.total = 1"},
        {"other class's field", [&] { return get(outerTotal); }, "Outer.total"},
        {"sum of the local and the field",
         [&] { return Add(ILoadOf(1), get(total)); }, "total + D.total"},
    };
    r.Check(cases, sizeof(cases) / sizeof(cases[0]));
}

// Rule: an enclosing instance's field is written by its bare name only
// when no class from the current one out to that instance's class declares
// or may inherit the name; a field named by another class than the
// enclosing instance's goes through a cast.
TEST(FieldOwnerTest, EnclosingInstances)
{
    Request r;
    // p/Outer$I: an inner (non-static) class extending Object; p/Outer$J
    // extends q/Base; p/Outer$K implements an interface; p/Outer$M extends
    // p/Outer$I (in the request); p/Outer$N extends p/Outer$A, which
    // declares name.
    ClassFile* plain = Request::Inner(r.outer, wxT("p/Outer$I"), wxT("java/lang/Object"), {});
    ClassFile* unknownSuper = Request::Inner(r.outer, wxT("p/Outer$J"), wxT("q/Base"), {});
    ClassFile* withInterface = Request::Inner(r.outer, wxT("p/Outer$K"), wxT("java/lang/Object"), {});
    withInterface->interfaces.SetSize(1);
    withInterface->interfaces.items[0] = withInterface->constants.AddConstantClass(
        withInterface->constants.AddConstantUtf8(wxT("q/Named")));
    ClassFile* knownSuper = Request::Inner(r.outer, wxT("p/Outer$M"), wxT("p/Outer$I"), {});
    ClassFile* hidingSuper = Request::Inner(r.outer, wxT("p/Outer$N"), wxT("p/Outer$A"), {});
    ClassFile* declaring = Request::Inner(r.outer, wxT("p/Outer$P"), wxT("java/lang/Object"), {wxT("name")});
    ClassFile* nested = Request::Inner(plain, wxT("p/Outer$I$Q"), wxT("java/lang/Object"), {});
    // Local classes, named or not, may see a local variable of the name in
    // the method that holds them.
    ClassFile* local = Request::Inner(r.outer, wxT("p/Outer$1Local"), wxT("java/lang/Object"), {});
    ClassFile* insideLocal = Request::Inner(local, wxT("p/Outer$1Local$R"), wxT("java/lang/Object"), {});

    struct Row {
        ClassFile* in;
        const char* text;
    } rows[] = {
        {plain, "name"},
        {unknownSuper, "Outer.this.name"},
        {withInterface, "Outer.this.name"},
        {knownSuper, "name"},
        {hidingSuper, "Outer.this.name"},
        {declaring, "Outer.this.name"},
        {nested, "name"},
        {local, "Outer.this.name"},
        {insideLocal, "Outer.this.name"},
    };
    for (const Row& row : rows) {
        r.WriteIn(row.in);
        ConstantPool& pool = r.Pool();
        unsigned int outerThis = pool.AddConstantFieldref(
            pool.AddConstantClass(r.Utf8(wxT("p/Outer"))), pool.AddConstantNameAndType(r.Utf8(wxT("this")),
                                                                                      r.Utf8(wxT("Lp/Outer;"))));
        unsigned int field = r.Fieldref(wxT("p/Outer"), wxT("name"));
        unsigned int superField = r.Fieldref(wxT("q/Root"), wxT("name"));
        auto outerInstance = [&] { return new GetStatic(Opcodes::OUTERCLASSTHIS, 0, 0, outerThis); };
        EXPECT_EQ(r.TextOf(GetOf(field, outerInstance())), row.text) << row.in->thisClassName;
        EXPECT_EQ(r.TextOf(GetOf(superField, outerInstance())), "((q.Root)Outer.this).name")
            << row.in->thisClassName;
    }
}

} // namespace
