// Class literals of the cached lookup layouts, assembled by jasmin: which
// patterns become literals, the nodes that stand for them, the names added
// to the reference map and the members hidden; malformed lookups stay.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/analysis/ReferenceMap.h"
#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/InstructionBuilder.h"
#include "core/instruction/Instructions.h"
#include "support/classfile/MemoryLoader.h"
#include "support/classfile/ReadClass.h"
#include "support/instruction/InstructionDumper.h"
#include "support/instruction/Nodes.h"

namespace {

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

std::string MemberName(ClassFile* classFile, unsigned int nameIndex)
{
    return Utf8(classFile->constants.GetConstantUtf8(nameIndex));
}

// One line per statement: "mnemonic detail(children)"; class literals as
// Name.class, array creations with their type, members by name.
std::string Render(ConstantPool& pool, Instruction* node)
{
    if (node == nullptr)
        return "null";
    std::ostringstream out;
    out << InstructionDumper::Mnemonic(node->opcode);
    switch (node->opcode) {
    case Opcodes::LDC: {
        unsigned int index = As<Ldc>(node)->index;
        if (pool.GetTag(index) == Constant::TAG_CLASS)
            out << " " << Utf8(pool.GetConstantClassName(index)) << ".class";
        else if (pool.GetTag(index) == Constant::TAG_STRING)
            out << " \"" << Utf8(pool.GetConstantUtf8(pool.GetConstantString(index)->stringIndex)) << "\"";
        break;
    }
    case Opcodes::ANEWARRAY:
        out << " " << Utf8(pool.GetConstantClassName(As<ANewArray>(node)->index));
        break;
    case Opcodes::NEWARRAY:
        out << " " << static_cast<int>(As<NewArray>(node)->atype);
        break;
    case Opcodes::ICONST:
        out << " " << As<IConst>(node)->value << ":" << Utf8(As<IConst>(node)->signature);
        break;
    case Opcodes::GETSTATIC:
    case Opcodes::PUTSTATIC: {
        ConstantFieldref* field = pool.GetConstantFieldref(As<GetStatic>(node)->index);
        out << " " << Utf8(pool.GetConstantUtf8(pool.GetConstantNameAndType(field->nameAndTypeIndex)->nameIndex));
        break;
    }
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESTATIC: {
        ConstantMethodref* method = pool.GetConstantMethodref(As<InvokeInstruction>(node)->index);
        out << " " << Utf8(pool.GetConstantClassName(method->classIndex)) << "."
            << Utf8(pool.GetConstantUtf8(pool.GetConstantNameAndType(method->nameAndTypeIndex)->nameIndex));
        break;
    }
    default:
        break;
    }
    std::string children;
    auto onSlot = [&](const ChildSlot& slot) {
        if (slot.kind == ChildSlot::FIELD) {
            children += (children.empty() ? "" : ", ") + Render(pool, *slot.field);
        } else if (slot.kind == ChildSlot::LIST) {
            for (unsigned int i = 0; i < slot.list->count; i++)
                children += (children.empty() ? "" : ", ") + Render(pool, slot.list->Get(i));
        }
        return true;
    };
    ChildSlots::ForEach(node, onSlot);
    if (!children.empty())
        out << "(" << children << ")";
    return out.str();
}

// DotA and its inner class DotA$In, read, with every method built.
struct Literals {
    std::unique_ptr<ClassFile> outer{new ClassFile()};
    std::unique_ptr<ClassFile> inner{new ClassFile()};
    PtrList<Instruction> unattached;
    ReferenceMap references;

    Literals()
    {
        MemoryLoader loader;
        for (const auto& entry : std::filesystem::directory_iterator(FixtureDirectory("literals", "jasmin")))
            loader.PutFile(wxString::FromUTF8(entry.path().filename().string().c_str()), entry.path().string());
        Read(loader, "DotA.class", outer.get());
        Read(loader, "DotA$In.class", inner.get());
        inner->SetOuterClass(outer.get());
    }

    ~Literals() { Instruction::DeleteAll(unattached); }

    void Read(MemoryLoader& loader, const char* path, ClassFile* classFile)
    {
        ClassFileDeserializer::Deserialize(&loader, wxString::FromUTF8(path), classFile);
        ClassAnalysis::CacheMethodReferenceSignatures(classFile);
        for (unsigned int i = 0; i < classFile->methods.size; i++) {
            List<Instruction*> all;
            InstructionBuilder::BuildInstructions(classFile, classFile->methods.items[i], all, unattached);
        }
    }

    Method* Find(ClassFile* classFile, const std::string& name)
    {
        for (unsigned int i = 0; i < classFile->methods.size; i++) {
            if (MemberName(classFile, classFile->methods.items[i]->nameIndex) == name)
                return classFile->methods.items[i];
        }
        return nullptr;
    }

    // Both passes, in the pipeline's order, over one method; its statements
    // after them.
    std::string Rewrite(ClassFile* classFile, const std::string& name)
    {
        Method* method = Find(classFile, name);
        if (method == nullptr)
            return "no method " + name;
        ClassAnalysis::ReconstructDotClassCachedFirst(&references, classFile, method->statements);
        ClassAnalysis::ReconstructDotClassCallFirst(&references, classFile, method->statements);
        std::string text;
        for (unsigned int i = 0; i < method->statements.count; i++)
            text += Render(classFile->constants, method->statements.Get(i)) + "\n";
        return text;
    }

    bool Referenced(const char* name) { return references.references.Get(wxString::FromUTF8(name)) != nullptr; }

    // "name" of each synthetic field and method of the class, in order.
    std::string Hidden(ClassFile* classFile)
    {
        std::string text;
        for (unsigned int i = 0; i < classFile->fields.size; i++) {
            if (classFile->fields.items[i]->accessFlags & 0x1000)
                text += MemberName(classFile, classFile->fields.items[i]->nameIndex) + " ";
        }
        for (unsigned int i = 0; i < classFile->methods.size; i++) {
            if (classFile->methods.items[i]->accessFlags & 0x1000)
                text += MemberName(classFile, classFile->methods.items[i]->nameIndex) + "() ";
        }
        return text;
    }
};

// Each well-formed lookup becomes its literal in the statement that used
// it; the five statements of the pattern are gone. Arrays become getClass()
// of an empty array, of the component array type from two dimensions on.
TEST(DotClass, LiteralsOfBothLayouts)
{
    struct Row {
        const char* method;
        const char* statements;
        const char* referenced;
    };
    const Row rows[] = {
        {"object", "valuereturn(ldc java/lang/Object.class)\n", "java/lang/Object"},
        {"stringArray", "valuereturn(invokevirtual java/lang/Object.getClass(anewarray java/lang/String(iconst 0:X)))\n",
         "java/lang/String"},
        {"intArray", "valuereturn(invokevirtual java/lang/Object.getClass(newarray 10(iconst 0:X)))\n", nullptr},
        {"stringMatrix",
         "valuereturn(invokevirtual java/lang/Object.getClass(anewarray [Ljava/lang/String;(iconst 0:X)))\n",
         "java/lang/String"},
        {"thread", "valuereturn(ldc java/lang/Thread.class)\n", "java/lang/Thread"},
        // Two patterns end the list: the later is rewritten first, and the
        // earlier window is looked at only while the list still holds it.
        {"pair",
         "valuereturn(invokestatic DotA.same(ldc java/lang/Object.class, "
         "invokevirtual java/lang/Object.getClass(newarray 10(iconst 0:X))))\n",
         "java/lang/Object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        Literals literals;
        EXPECT_EQ(row.statements, literals.Rewrite(literals.outer.get(), row.method));
        if (row.referenced != nullptr) {
            EXPECT_TRUE(literals.Referenced(row.referenced));
        }
        EXPECT_FALSE(literals.Referenced("java/lang/Class"));
    }
}

// The cache field and the lookup method are hidden once a pattern that uses
// them is rewritten: by name index in the class itself; by name text in the
// enclosing class whose cache an inner class uses.
TEST(DotClass, CacheAndLookupHidden)
{
    Literals literals;
    literals.Rewrite(literals.outer.get(), "object");
    EXPECT_EQ("class$java$lang$Object class$() ", literals.Hidden(literals.outer.get()));

    Literals second;
    second.Rewrite(second.outer.get(), "intArray");
    EXPECT_EQ("array$I class$() ", second.Hidden(second.outer.get()));

    Literals inner;
    EXPECT_EQ("valuereturn(ldc java/lang/Object.class)\n", inner.Rewrite(inner.inner.get(), "object"));
    EXPECT_EQ("class$java$lang$Object class$() ", inner.Hidden(inner.outer.get()));
    EXPECT_EQ("", inner.Hidden(inner.inner.get()));
    EXPECT_TRUE(inner.Referenced("java/lang/Object"));
}

// Malformed or foreign lookups are no literal: the statements stay as
// built, nothing is referenced and nothing is hidden.
TEST(DotClass, MalformedLookupsStay)
{
    for (const char* method : {"empty", "bracket", "unterminated", "notString", "otherLookup"}) {
        SCOPED_TRACE(method);
        Literals literals;
        Method* m = literals.Find(literals.outer.get(), method);
        ASSERT_NE(nullptr, m);
        std::string before;
        for (unsigned int i = 0; i < m->statements.count; i++)
            before += Render(literals.outer->constants, m->statements.Get(i)) + "\n";
        EXPECT_EQ(before, literals.Rewrite(literals.outer.get(), method));
        EXPECT_EQ(6u, m->statements.count);
        EXPECT_EQ("", literals.Hidden(literals.outer.get()));
        EXPECT_EQ(0u, literals.references.references.count);
    }
}

// The inner class's lookup through a class that is neither it nor an
// enclosing class of it stays: without its outer class DotA$In cannot name
// DotA's cache.
TEST(DotClass, CacheOfAClassThatDoesNotEncloseStays)
{
    Literals literals;
    literals.inner->outerClass = nullptr;
    std::string text = literals.Rewrite(literals.inner.get(), "object");
    EXPECT_EQ(6u, literals.Find(literals.inner.get(), "object")->statements.count) << text;
    EXPECT_EQ("", literals.Hidden(literals.outer.get()));
}

// A list shorter than a pattern and its use is never looked at; a pattern
// whose value no later statement uses stays whole.
TEST(DotClass, ShortListsAndUnusedValues)
{
    Literals literals;
    Method* method = literals.Find(literals.outer.get(), "object");
    ASSERT_NE(nullptr, method);
    ASSERT_EQ(6u, method->statements.count);
    // Without the return that uses it, the pattern alone is five statements.
    Owned last(method->statements.Remove(5));
    ClassAnalysis::ReconstructDotClassCachedFirst(&literals.references, literals.outer.get(), method->statements);
    EXPECT_EQ(5u, method->statements.count);
    // With a statement after it that does not use the value.
    method->statements.Add(ReturnOf(IntConst(0), At(30)));
    ClassAnalysis::ReconstructDotClassCachedFirst(&literals.references, literals.outer.get(), method->statements);
    EXPECT_EQ(6u, method->statements.count);
    EXPECT_EQ("", literals.Hidden(literals.outer.get()));
    EXPECT_EQ(0u, literals.references.references.count);
}

// A lookup whose value is read a third time (here by a later null test)
// is no plain literal: with the store still needed, the pattern stays whole
// and every load keeps its store.
TEST(DotClass, ThirdLoadKeepsThePattern)
{
    struct Row {
        const char* method;
        unsigned int store;
    };
    for (const Row& row : {Row{"object", 3}, Row{"intArray", 1}}) {
        SCOPED_TRACE(row.method);
        Literals literals;
        Method* method = literals.Find(literals.outer.get(), row.method);
        ASSERT_NE(nullptr, method);
        ASSERT_EQ(Opcodes::DUPSTORE, method->statements.items[row.store]->opcode);
        DupStore* store = As<DupStore>(method->statements.items[row.store]);
        method->statements.Add(new IfInstruction(Opcodes::IFXNULL, 40, 9, 4, 0,
                                                 new DupLoad(Opcodes::DUPLOAD, store->offset, 9, store)));
        literals.Rewrite(literals.outer.get(), row.method);
        EXPECT_EQ(7u, method->statements.count);
        EXPECT_EQ(3u, store->CountLoads());
        EXPECT_EQ("", literals.Hidden(literals.outer.get()));
    }
}

} // namespace
