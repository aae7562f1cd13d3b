// Field values and constructor clean-up over javac and ecj output: which
// assignments become field declarations' values, what stays in the
// constructors and the static initializer, and which constructor parameter
// fills each captured local.
#include "AccessorFixture.h"

using namespace accessors;

namespace {

std::string Values(ClassFile* c)
{
    std::string text;
    for (unsigned int i = 0; i < c->fields.size; i++) {
        Field* f = c->fields.items[i];
        if (f->valueAndMethod != nullptr)
            text += Utf8(c->constants.GetConstantUtf8(f->nameIndex)) + " = " +
                    Render(c->constants, f->valueAndMethod->value) + "\n";
    }
    return text;
}

// The bodies of the methods of that name, in declaration order, each after
// a line "--".
std::string Bodies(ClassFile* c, const char* name)
{
    std::string text;
    for (unsigned int i = 0; i < c->methods.size; i++) {
        Method* m = c->methods.items[i];
        if (MethodName(c, m) == name)
            text += "--\n" + Render(c, m->statements);
    }
    return text;
}

void CleanUpConstructors(ClassFile* c)
{
    for (unsigned int i = 0; i < c->methods.size; i++) {
        Method* m = c->methods.items[i];
        if (m->code != nullptr && (m->accessFlags & 0x1040) == 0)
            ClassAnalysis::CleanUpConstructor(c, m);
    }
}

const char* const ALL[] = {"g", "nog", "ecj"};

TEST(FieldValuesTest, InitialisersAndConstructors)
{
    struct Row {
        const char* className;
        const char* values;
        const char* constructors;
        const char* staticInitializer;
    };
    const Row rows[] = {
        // The run of initialisers ends where a field is assigned again (the
        // instance block's x = 7): x = 7 and w = 5 stay in each constructor
        // that calls super(); the one calling this() keeps its call. The
        // static block and what follows it stay in the static initializer.
        {"Init",
         "a = iconst 1\nb = binaryoperator +(getstatic Init.a, iconst 1)\nx = iconst 3\ns = ldc \"a\"\n",
         "--\nputfield Init.x(aload 0, bipush 7)\nputfield Init.w(aload 0, iconst 5)\nputfield Init.z(aload 0, iconst 1)\n"
         "--\nputfield Init.x(aload 0, bipush 7)\nputfield Init.w(aload 0, iconst 5)\nputfield Init.z(aload 0, iload 1)\n"
         "--\ninvokespecial Init.<init>(aload 0)\n",
         "--\ndupstore(new)\ninvokespecial ArrayList.<init>(dupload)\nputstatic Init.L(dupload)\n"
         "pop(invokeinterface List.add(getstatic Init.L, ldc \"x\"))\n"
         "putstatic Init.N(invokeinterface List.size(getstatic Init.L))\n"},
        // calc(s) reads the constructor's parameter: no initialiser.
        {"InitCalc", "", "--\nputfield InitCalc.y(aload 0, invokevirtual InitCalc.calc(aload 0, aload 1))\n", ""},
        // "a" and "b" differ (by line, or without lines by constant).
        {"InitDiffer", "", "--\nputfield InitDiffer.s(aload 0, ldc \"a\")\n--\nputfield InitDiffer.s(aload 0, ldc \"b\")\n",
         ""},
        // super(name, ordinal) goes.
        {"InitEnum", "", "--\nputfield InitEnum.v(aload 0, iload 3)\n", nullptr},
    };
    for (const Row& row : rows) {
        for (const char* variant : ALL) {
            SCOPED_TRACE(std::string(variant) + " " + row.className);
            std::unique_ptr<Loaded> loaded = Load(row.className, variant);
            ClassFile* c = loaded->classFile.get();
            ClassAnalysis::ReconstructStaticFieldValues(c);
            ClassAnalysis::ReconstructInstanceFieldValues(c);
            CleanUpConstructors(c);
            for (unsigned int i = 0; i < c->methods.size; i++) {
                Method* m = c->methods.items[i];
                if (m->code != nullptr && (m->accessFlags & 0x1040) == 0)
                    ClassAnalysis::RemoveTrailingReturn(m);
            }
            EXPECT_EQ(row.values, Values(c));
            EXPECT_EQ(row.constructors, Bodies(c, "<init>"));
            if (row.staticInitializer != nullptr) {
                EXPECT_EQ(row.staticInitializer, Bodies(c, "<clinit>"));
            }
        }
    }
}

TEST(FieldValuesTest, SuperConstructorArgumentCount)
{
    for (const char* variant : ALL) {
        SCOPED_TRACE(variant);
        std::unique_ptr<Loaded> loaded = Load("InitEnum", variant);
        ClassFile* c = loaded->classFile.get();
        CleanUpConstructors(c);
        Method* constructor = FindMethod(c, "<init>");
        EXPECT_EQ(2, constructor->superConstructorParameterCount);
    }
}

// Captured locals: the position of the constructor parameter that fills
// each val$ field (long parameters take two slots, the enclosing instance
// is no captured local), and the constructor empties.
TEST(FieldValuesTest, CapturedLocals)
{
    struct Row {
        const char* className;
        std::vector<std::pair<const char*, int>> positions;
    };
    const Row rows[] = {
        // Cap$1(Cap, String, int, long) by javac and ecj alike.
        {"Cap$1", {{"val$s", 1}, {"val$i", 2}, {"val$l", 3}, {"this$0", -1}}},
        // In a static method: the first parameter is the captured local.
        {"Cap$2", {{"val$o", 0}}},
    };
    for (const Row& row : rows) {
        for (const char* variant : ALL) {
            SCOPED_TRACE(std::string(variant) + " " + row.className);
            std::unique_ptr<Loaded> loaded = Load("Cap", variant);
            ClassFile* c = loaded->Get(row.className);
            ASSERT_NE(nullptr, c);
            CleanUpConstructors(c);
            for (const auto& expected : row.positions) {
                Field* f = FindField(c, expected.first);
                ASSERT_NE(nullptr, f) << expected.first;
                EXPECT_EQ(expected.second, f->outerLocalParameterIndex) << expected.first;
            }
            EXPECT_EQ("--\nreturn\n", Bodies(c, "<init>"));
        }
    }
}

} // namespace
