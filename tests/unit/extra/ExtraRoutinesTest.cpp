// File kinds and paths, text routines, the store-value accessor, continue
// wrapping, member display texts and the outer-instance reference.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <memory>
#include <string>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "core/analysis/OuterReferenceReconstructor.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/Constant.h"
#include "core/classfile/Field.h"
#include "core/classfile/Method.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "core/extra/InstructionExtras.h"
#include "core/loader/DirectoryLoader.h"
#include "core/structuring/FastCodeException.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/Structuring.h"
#include "core/util/Exception.h"
#include "core/util/FileUtil.h"
#include "core/util/TextBuffer.h"
#include "core/util/TextUtil.h"
#include "core/writer/SourceWriter.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/classfile/ReadClass.h"
#include "support/instruction/Nodes.h"

namespace {

const std::string FIXTURES = ZQ_BINARY_DIR "/fixtures/extra/g";

// A fresh folder under the build tree, removed afterwards.
class Scratch {
public:
    // The scratch folder, fixed per name under the build tree.
    wxString path;
    explicit Scratch(const char* name) : path(wxString(ZQ_BINARY_DIR "/extra-scratch/") + name)
    {
        // Parallel test processes share the parent: made here, where two
        // of them making it at once is no error.
        ::mkdir(ZQ_BINARY_DIR "/extra-scratch", 0755);
        // Clearing first removes leftovers from an interrupted run, so each test starts empty.
        wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(path, 0755, wxPATH_MKDIR_FULL);
    }
    ~Scratch() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    // Creates any missing parent folders and returns the full path of the written file.
    wxString Write(const std::string& relative, const std::string& bytes) const
    {
        wxString full = path + wxT("/") + wxString(relative);
        wxFileName::Mkdir(wxFileName(full).GetPath(), 0755, wxPATH_MKDIR_FULL);
        // Binary mode keeps class bytes unchanged on any platform.
        std::ofstream out(full.ToStdString(), std::ios::binary);
        out << bytes;
        return full;
    }
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Kind follows the suffix in any letter case. Check is 0 when accepted, 254 when the file exists
// but its content fails (three bytes of magic, a zip header in a .class, a .zip without its
// signature) and 255 when the file is missing or its kind has no check.
TEST(FileKindTest, KindsAndChecks)
{
    Scratch scratch("kinds");
    std::string classBytes = ReadFile(FIXTURES + "/a/b/Outer.class");
    ASSERT_GT(classBytes.size(), 4u);
    struct Row {
        const char* name;
        const char* content;  // null: not written
        FileUtil::FileKind kind;
        unsigned char check;
    };
    const Row rows[] = {
        {"Real.class", "", FileUtil::CLASS_FILE, 0},
        {"UPPER.CLASS", "", FileUtil::CLASS_FILE, 0},
        {"x.class", "\xCA\xFE\xBA", FileUtil::CLASS_FILE, 254},
        {"bad.class", "PK\x03\x04", FileUtil::CLASS_FILE, 254},
        {"missing.class", nullptr, FileUtil::CLASS_FILE, 255},
        {"lib.Jar", "PK\x03\x04rest", FileUtil::JAR_FILE, 0},
        {"lib.zip", "nope", FileUtil::ZIP_FILE, 254},
        {"run.log", "", FileUtil::LOG_FILE, 0},
        {"notes.TXT", "text", FileUtil::TEXT_FILE, 0},
        {"gone.log", nullptr, FileUtil::LOG_FILE, 255},
        {"pack.tar", "x", FileUtil::OTHER_FILE, 255},
        {"noext", "x", FileUtil::OTHER_FILE, 255},
    };
    for (const Row& row : rows) {
        wxString path = scratch.path + wxT("/") + row.name;
        // Rows with null content are never written; the two real class rows get the fixture bytes
        // instead of their empty text.
        if (row.content != nullptr)
            scratch.Write(row.name, std::string(row.name) == "Real.class" || std::string(row.name) == "UPPER.CLASS"
                                        ? classBytes
                                        : std::string(row.content));
        EXPECT_EQ(row.kind, FileUtil::GetFileKind(path)) << row.name;
        EXPECT_EQ(row.check, FileUtil::CheckFile(path)) << row.name;
    }
    // The class check wants the class suffix, the log check its own two.
    EXPECT_EQ(255, FileUtil::CheckClassFile(scratch.path + wxT("/run.log")));
    EXPECT_EQ(255, FileUtil::CheckLogFile(scratch.path + wxT("/Real.class")));
}

TEST(FilePathTest, NamesAndFolders)
{
    struct Row {
        const wxChar* path;
        const wxChar* name;
        const wxChar* folder;
    };
    const Row rows[] = {
        {wxT("a/b/C.class"), wxT("C.class"), wxT("a/b/")},
        {wxT("C.class"), wxT("C.class"), wxT("")},
        {wxT("/C"), wxT("C"), wxT("/")},
        {wxT("a/b/"), wxT(""), wxT("a/b/")},
        {wxT(""), wxT(""), wxT("")},
    };
    for (const Row& row : rows) {
        // The name is what follows the last '/', and the folder is everything up to and including
        // it; with no '/' the folder is empty.
        EXPECT_EQ(wxString(row.name), FileUtil::GetFileName(row.path)) << row.path;
        EXPECT_EQ(wxString(row.folder), FileUtil::GetDirectoryPath(row.path)) << row.path;
    }
}

TEST(FilePathTest, SplitsAClassFilePathAtItsPackage)
{
    Scratch scratch("split");
    std::string classBytes = ReadFile(FIXTURES + "/a/b/Outer.class");
    // Both are outputs, overwritten by each call.
    wxString base, internal;
    // The file sits below its package folders: the base is above them.
    FileUtil::SplitClassFilePath(scratch.Write("p/q/a/b/Outer.class", classBytes), base, internal);
    EXPECT_EQ(scratch.path + wxT("/p/q/"), base);
    EXPECT_EQ(wxT("a/b/Outer.class"), internal);
    // Elsewhere: the base is the file's own folder.
    FileUtil::SplitClassFilePath(scratch.Write("x/Outer.class", classBytes), base, internal);
    EXPECT_EQ(scratch.path + wxT("/x/"), base);
    EXPECT_EQ(wxT("a/b/Outer.class"), internal);
    // A file that is no class file declares nothing.
    FileUtil::SplitClassFilePath(scratch.Write("y/Junk.class", "\x01\x02\x03\x04 junk"), base, internal);
    EXPECT_EQ(scratch.path + wxT("/y/"), base);
    EXPECT_EQ(wxT(""), internal);
}

TEST(FilePathTest, AbsolutePathsAreResolved)
{
    Scratch scratch("absolute");
    wxString file = scratch.Write("d/f.txt", "x");
    wxString real = FileUtil::GetAbsolutePath(file);
    ASSERT_FALSE(real.empty());
    EXPECT_TRUE(real.StartsWith(wxT("/")));
    EXPECT_TRUE(real.EndsWith(wxT("/d/f.txt")));
    // "." and ".." are resolved, so this spelling gives the same path.
    EXPECT_EQ(real, FileUtil::GetAbsolutePath(scratch.path + wxT("/d/../d/./f.txt")));
    // The link points at d, and resolving through it must reach the same real file.
    ASSERT_EQ(0, symlink((scratch.path + wxT("/d")).fn_str(), (scratch.path + wxT("/link")).fn_str()));
    EXPECT_EQ(real, FileUtil::GetAbsolutePath(scratch.path + wxT("/link/f.txt")));

    wxString saved = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(scratch.path));
    // A backslash is accepted as a separator in a relative path.
    wxString relative = FileUtil::GetAbsolutePath(wxT("d\\f.txt"));
    wxString none = FileUtil::GetAbsolutePath(wxT("d/none.txt"));
    // The working directory is restored before any expectation, so later tests see the original
    // one.
    wxSetWorkingDirectory(saved);
    EXPECT_EQ(real, relative);
    EXPECT_EQ(wxT(""), none);
    // A path to nothing resolves to an empty string.
    EXPECT_EQ(wxT(""), FileUtil::GetAbsolutePath(scratch.path + wxT("/nothing")));
}

TEST(TextRoutineTest, Searches)
{
    const wxChar* letters = wxT("abcdef");
    // The arguments are text, its length, pattern, pattern length and start: "cde" is at 2, but
    // with a start of 3 it is missed.
    EXPECT_EQ(2, TextUtil::IndexOf(letters, 6, wxT("cde"), 3, 0));
    EXPECT_EQ(-1, TextUtil::IndexOf(letters, 6, wxT("cde"), 3, 3));
    // An empty pattern gives 0, even with a start of 4.
    EXPECT_EQ(0, TextUtil::IndexOf(letters, 6, wxT(""), 0, 4));
    EXPECT_EQ(-1, TextUtil::IndexOf(letters, 0, wxT("a"), 1, 0));
    // Only the first 2 characters count, so "abc" no longer fits.
    EXPECT_EQ(-1, TextUtil::IndexOf(letters, 2, wxT("abc"), 3, 0));
    // The start itself is a candidate: "def" at 3 is found with start 3.
    EXPECT_EQ(3, TextUtil::IndexOf(letters, 6, wxT("def"), 3, 3));
    // A start past the text finds nothing.
    EXPECT_EQ(-1, TextUtil::IndexOf(letters, 6, wxT("f"), 1, 4000000000u));

    EXPECT_EQ(4, TextUtil::LastIndexOf(wxT("a/b/c"), wxT('c'), 5));
    EXPECT_EQ(3, TextUtil::LastIndexOf(wxT("a/b/c"), wxT('/'), 5));
    // A count of 3 searches only "a/b", whose last '/' is at 1.
    EXPECT_EQ(1, TextUtil::LastIndexOf(wxT("a/b/c"), wxT('/'), 3));
    EXPECT_EQ(-1, TextUtil::LastIndexOf(wxT("a/b/c"), wxT('x'), 5));
    // The search stops at the terminating zero, whatever the count says.
    EXPECT_EQ(-1, TextUtil::LastIndexOf(wxT("ab"), wxT('z'), 1000));
    EXPECT_EQ(3, TextUtil::LastIndexOf(wxString(wxT("a/b/c")), wxT('/')));
}

TEST(TextRoutineTest, BufferEditing)
{
    TextBuffer buffer(wxString(wxT("ABC")));
    // Built from a three-character text, the buffer reports a capacity of 13.
    EXPECT_EQ(13u, buffer.capacity);
    EXPECT_EQ(-1, buffer.CompareNoCase(wxT("abd"), 0, 3));
    EXPECT_EQ(0, buffer.CompareNoCase(wxT("abc"), 0, 3));
    // From index 1 the buffer reads "BC" against "Ab": 'b' is above 'a' once lowered, so the
    // result is 1.
    EXPECT_EQ(1, buffer.CompareNoCase(wxT("Ab"), 1, 2));
    // Only ASCII letters are lowered.
    TextBuffer accented(wxString::FromUTF8("\xC3\x89t\xC3\xA9"));
    EXPECT_NE(0, accented.CompareNoCase(wxString::FromUTF8("\xC3\xA9t\xC3\xA9"), 0, 3));

    // Inserting at the length appends; inserting at 0 prepends.
    buffer.Insert(3, wxT('D'));
    buffer.Insert(0, wxT('_'));
    EXPECT_EQ(wxT("_ABCD"), buffer.ToString());
    EXPECT_EQ(3, buffer.IndexOf(wxT("CD"), 2));
    EXPECT_EQ(-1, buffer.IndexOf(wxT("DE"), 2));
    EXPECT_EQ(wxT("BC"), buffer.SubString(2, 2));
    // A start equal to the length with count 0 is allowed and gives an empty text.
    EXPECT_EQ(wxT(""), buffer.SubString(5, 0));
    // Removes two characters from index 1, "AB", leaving "_CD".
    buffer.Remove(1, 2);
    EXPECT_EQ(wxT("_CD"), buffer.ToString());

    // Ranges past the text throw instead of moving memory.
    auto throws = [](const std::function<void()>& body) {
        try {
            body();
        } catch (OutOfBoundException* e) {
            // The thrown pointer is owned here so the object is freed before its message is read
            // and compared.
            std::unique_ptr<OutOfBoundException> owned(e);
            return e->message == wxT("Index out of bounds");
        }
        return false;
    };
    // On the three-character text, 2 + 2 passes the end.
    EXPECT_TRUE(throws([&]() { buffer.Remove(2, 2); }));
    // A start past the end fails even with nothing to remove.
    EXPECT_TRUE(throws([&]() { buffer.Remove(4, 0); }));
    // 1 + 0xFFFFFFFF wraps to 0 in 32 bits, which would look in range; the call must throw anyway.
    EXPECT_TRUE(throws([&]() { buffer.Remove(1, 0xFFFFFFFFu); }));
    EXPECT_TRUE(throws([&]() { buffer.Insert(4, wxT('x')); }));
    EXPECT_TRUE(throws([&]() { buffer.SubString(2, 5); }));
    EXPECT_TRUE(throws([&]() { buffer.CompareNoCase(wxT("abcdef"), 1, 5); }));
    EXPECT_TRUE(throws([&]() { buffer.CompareNoCase(wxT("a"), 0, 2); }));
    // The failed calls left the text as it was.
    EXPECT_EQ(wxT("_CD"), buffer.ToString());
}

TEST(StoredValueTest, EveryStoreKind)
{
    // Kept to compare identity: the first store must hand back this very value.
    Instruction* value = IntConst(1);
    Owned stores[] = {
        Owned(new StoreInstruction(Opcodes::STORE, 0, 0, 1, wxT("J"), value)),
        Owned(IStoreOf(1, IntConst(1))),
        Owned(new AStore(Opcodes::ASTORE, 0, 0, 1, ALoadOf(2))),
        Owned(new ArrayStoreInstruction(Opcodes::ARRAYSTORE, 0, 0, ALoadOf(1), IntConst(0), IntConst(1), wxT("I"))),
        Owned(new AAStore(0, 0, ALoadOf(1), IntConst(0), ALoadOf(3))),
        Owned(new PutStatic(Opcodes::PUTSTATIC, 0, 0, 5, IntConst(2))),
        Owned(new PutField(Opcodes::PUTFIELD, 0, 0, 5, ALoadOf(0), IntConst(3))),
    };
    EXPECT_EQ(value, GetStoredValue(stores[0].get()));
    // Every kind of store gives a non-null value.
    for (Owned& store : stores)
        EXPECT_NE(nullptr, GetStoredValue(store.get())) << store->opcode;
    // The reference array store gives its stored value, a load of local 3, here an ALOAD.
    EXPECT_EQ(Opcodes::ALOAD, GetStoredValue(stores[4].get())->opcode);
    Owned pop(new Pop(Opcodes::POP, 0, 0, IntConst(1)));
    // Instructions that store nothing, and null, give null.
    EXPECT_EQ(nullptr, GetStoredValue(pop.get()));
    Owned load(ILoadOf(1));
    EXPECT_EQ(nullptr, GetStoredValue(load.get()));
    EXPECT_EQ(nullptr, GetStoredValue(nullptr));
}

TEST(ContinueWrappingTest, WrapsJumpsIntoTheInterval)
{
    // Conditional jumps to 20 (inside (10, 30]) and to 40 (outside).
    PtrList<Instruction> list(8);
    // Offsets are relative: 11 + (20 - 11) gives target 20, and 17 + (40 - 17) gives 40, outside
    // the interval.
    Fill(list, {
        IfZero(1, ILoadOf(1), At(11, 5), 20 - 11),       // next on line 6: kept
        IStoreOf(2, IntConst(0), At(13, 6)),
        IfZero(1, ILoadOf(1), At(14, 7), 20 - 14),       // next on line 9: wrapped
        IStoreOf(2, IntConst(1), At(16, 9)),
        IfZero(1, ILoadOf(1), At(17, 10), 40 - 17),      // outside: kept
        IfZero(1, ILoadOf(1), At(18, 0), 20 - 18),       // line 0, next is a return: kept
        new ReturnInstruction(Opcodes::RETURN, 19, 0, nullptr),
        IfZero(1, ILoadOf(1), At(21, 12), 20 - 21),      // last statement: wrapped
    });
    // Saved to check that wrapping keeps the original jump inside the new node.
    Instruction* third = list.items[2];
    Structuring::WrapContinueJumps(list, 10, 30);
    const unsigned short opcodes[] = {Opcodes::IF,         Opcodes::ISTORE, Opcodes::IFCONTINUE, Opcodes::ISTORE,
                                      Opcodes::IF,         Opcodes::IF,     Opcodes::RETURN,     Opcodes::IFCONTINUE};
    ASSERT_EQ(8u, list.count);
    for (unsigned int i = 0; i < list.count; i++)
        EXPECT_EQ(opcodes[i], list.items[i]->opcode) << i;
    FastInstruction* wrapped = static_cast<FastInstruction*>(list.items[2]);
    EXPECT_EQ(third, wrapped->instruction);
    EXPECT_EQ(14, wrapped->offset);
    EXPECT_EQ(7, wrapped->lineNumber);
}

TEST(RegionOrderTest, SortsByStartThenWidestHandlerThenWidestRange)
{
    // The regions the aggregation nests: an outer try starts first; of those
    // starting together, the one whose handlers reach furthest comes first,
    // then the one with the longer protected range.
    struct Region {
        const char* name;
        int from, to, max;
    };
    const Region regions[] = {
        {"late", 30, 40, 50},          {"inner short", 0, 5, 20}, {"outer", 0, 10, 60},
        {"inner long", 0, 8, 20},      {"middle", 12, 20, 25},    {"inner long again", 0, 8, 20},
    };
    PtrList<FastCodeException> list(8);
    for (const Region& r : regions)
        list.Add(new FastCodeException(r.from, r.to, r.max, 0));
    // Pointers are taken before sorting, so the checks below see where each object itself moved.
    FastCodeException* outer = list.items[2];
    FastCodeException* innerShort = list.items[1];
    FastCodeException* middle = list.items[4];
    FastCodeException* late = list.items[0];
    // The comparator is given pointers to the list slots, which hold FastCodeException pointers,
    // the same way as the direct calls below.
    std::qsort(list.items, list.count, sizeof(FastCodeException*), Structuring::CompareFastCodeExceptionRegions);
    const int expected[][3] = {{0, 10, 60}, {0, 8, 20}, {0, 8, 20}, {0, 5, 20}, {12, 20, 25}, {30, 40, 50}};
    ASSERT_EQ(6u, list.count);
    for (unsigned int i = 0; i < list.count; i++) {
        EXPECT_EQ(expected[i][0], list.items[i]->tryFromOffset) << i;
        EXPECT_EQ(expected[i][1], list.items[i]->tryToOffset) << i;
        EXPECT_EQ(expected[i][2], list.items[i]->maxOffset) << i;
    }
    EXPECT_EQ(outer, list.items[0]);
    EXPECT_EQ(innerShort, list.items[3]);
    EXPECT_EQ(middle, list.items[4]);
    EXPECT_EQ(late, list.items[5]);
    // Equal regions compare equal both ways.
    EXPECT_EQ(0, Structuring::CompareFastCodeExceptionRegions(&list.items[1], &list.items[2]));
    EXPECT_EQ(0, Structuring::CompareFastCodeExceptionRegions(&list.items[2], &list.items[1]));
}

class MemberTextTest : public ::testing::Test {
protected:
    std::unique_ptr<ClassFile> outer;
    void SetUp() override
    {
        outer.reset(new ClassFile());
        DirectoryLoader loader{wxString(FIXTURES)};
        // Inner classes are loaded through the same folder, which the fixture tests look up by
        // name.
        ClassFileDeserializer::Deserialize(&loader, wxT("a/b/Outer.class"), outer.get());
        // A non-zero this_class index shows the class was actually read.
        ASSERT_NE(0, outer->thisClassIndex);
    }
    static wxString MethodText(ClassFile* classFile, Method* method, const wxString& descriptor)
    {
        // 16 is only the initial capacity; the buffer grows for longer texts.
        TextBuffer buffer(16);
        SourceWriter::WriteMethodDisplayText(buffer, classFile, method, descriptor);
        return buffer.ToString();
    }
};

TEST_F(MemberTextTest, ConstructorsOfInnerAndNestedClasses)
{
    ClassFile* inner = outer->GetInnerClassFile(wxT("a/b/Outer$Inner"));
    ClassFile* nested = outer->GetInnerClassFile(wxT("a/b/Outer$Nested"));
    ASSERT_NE(nullptr, inner);
    ASSERT_NE(nullptr, nested);
    Method* innerInit = inner->GetMethod(wxT("<init>"), wxT("(La/b/Outer;)V"));
    ASSERT_NE(nullptr, innerInit);
    // The outer instance is cut only from the non-static inner class.
    EXPECT_EQ(wxT("Inner()"), MethodText(inner, innerInit, wxT("(La/b/Outer;)V")));
    EXPECT_EQ(wxT("Inner(int)"), MethodText(inner, innerInit, wxT("(La/b/Outer;I)V")));
    EXPECT_EQ(wxT("Inner()"), MethodText(inner, innerInit, wxT("()V")));
    Method* nestedInit = nested->GetMethod(wxT("<init>"), wxT("()V"));
    ASSERT_NE(nullptr, nestedInit);
    EXPECT_EQ(wxT("Nested(java.lang.String)"), MethodText(nested, nestedInit, wxT("(Ljava/lang/String;)V")));
    // "V" is no method descriptor, so the text cannot be built.
    EXPECT_THROW(MethodText(nested, nestedInit, wxT("V")), SignatureFormatException);
}

TEST_F(MemberTextTest, MethodsAndFieldsWithKeywordNames)
{
    ClassFileWriter writer;
    writer.SetClass("p/K");
    writer.methods.push_back(writer.Member(1, "goto", "(I[[Ljava/lang/String;Lp/K;)[J"));
    writer.methods.push_back(writer.Member(1, "run", "()V"));
    writer.fields.push_back(writer.Member(1, "int", "Ljava/util/List;"));
    writer.fields.push_back(writer.Member(1, "size", "[Z"));
    ClassFile classFile;
    ReadClassBytes(writer.Build(), &classFile);
    // Java keywords used as names get a prefix; p/K, the class itself, shows as K while other
    // classes keep their full dotted names, and the return type follows " : ".
    EXPECT_EQ(wxT("zqMethod_goto(int, java.lang.String[][], K) : long[]"),
              MethodText(&classFile, classFile.methods.items[0], wxT("(I[[Ljava/lang/String;Lp/K;)[J")));
    EXPECT_EQ(wxT("run() : void"), MethodText(&classFile, classFile.methods.items[1], wxT("()V")));
    TextBuffer fields(8);
    SourceWriter::WriteFieldDisplayText(fields, &classFile, classFile.fields.items[0], wxT("Ljava/util/List;"));
    fields.Append(wxT('|'));
    SourceWriter::WriteFieldDisplayText(fields, &classFile, classFile.fields.items[1], wxT("[Z"));
    // Fields follow the same rule: the keyword "int" is prefixed, "size" is not.
    EXPECT_EQ(wxT("zqField_int : java.util.List|size : boolean[]"), fields.ToString());
}

TEST_F(MemberTextTest, OuterThisFieldref)
{
    ClassFile* inner = outer->GetInnerClassFile(wxT("a/b/Outer$Inner"));
    ASSERT_NE(nullptr, inner);
    // A second call returns the same index, and the reconstructor's call reuses it, so the pool
    // gains one entry only.
    unsigned int index = ClassFile::AddOuterThisFieldref(inner);
    EXPECT_EQ(index, ClassFile::AddOuterThisFieldref(inner));
    EXPECT_EQ(index, OuterReferenceReconstructor::AddOuterThisFieldref(inner)) << "one reference for both";
    ConstantPool& pool = inner->constants;
    ConstantFieldref* ref = pool.GetConstantFieldref(index);
    // The reference names field "this" of type La/b/Outer; in class a/b/Outer.
    EXPECT_EQ(wxT("a/b/Outer"), pool.GetConstantClassName(ref->classIndex));
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(ref->nameAndTypeIndex);
    EXPECT_EQ(wxT("this"), pool.GetConstantUtf8(nameAndType->nameIndex));
    EXPECT_EQ(wxT("La/b/Outer;"), pool.GetConstantUtf8(nameAndType->descriptorIndex));

    try {
        // A top-level class throws an Exception pointer, deleted below.
        ClassFile::AddOuterThisFieldref(outer.get());
        ADD_FAILURE() << "a top-level class has no outer instance";
    } catch (Exception* e) {
        delete e;
    }
}

} // namespace
