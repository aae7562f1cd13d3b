/*
 * Support for the accessor and outer-reference tests. It finds methods and fields by name, renders
 * instruction trees as one-line text, and loads a fixture class with its inner classes. Load fills
 * a memory loader with every .class file in the fixture directory, deserialises the named class
 * and calls Prepare. Prepare walks the class tree: it registers each class by name, builds every
 * method, sorts access$ candidates into recognised and rejected, marks them synthetic and sets the
 * outer-this field. Reconstruct must come after Prepare, since it reads the map and the synthetic
 * flags Prepare leaves behind.
 */
#ifndef ZQ_TESTS_UNIT_ANALYSIS_ACCESSOR_FIXTURE_H
#define ZQ_TESTS_UNIT_ANALYSIS_ACCESSOR_FIXTURE_H

// The accessor, outer-reference and field-value fixtures: a class and its
// inner classes read and built, with the steps of the first pass that these
// passes rely on (accessor recognition, the outer-this field) done the way
// the pipeline does them, and a compact text of trees for the expectations.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/analysis/OuterReferenceReconstructor.h"
#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/InstructionBuilder.h"
#include "core/instruction/Instructions.h"
#include "support/classfile/MemoryLoader.h"
#include "support/classfile/ReadClass.h"
#include "support/instruction/InstructionDumper.h"

namespace accessors {

inline std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

inline std::string MethodName(ClassFile* classFile, Method* method)
{
    // The name is looked up through the method's constant-pool index.
    return Utf8(classFile->constants.GetConstantUtf8(method->nameIndex));
}

inline Method* FindMethod(ClassFile* classFile, const std::string& name)
{
    // This is a linear search by name only, so with overloads the first one in the methods table
    // is returned; nullptr when none matches.
    for (unsigned int i = 0; i < classFile->methods.size; i++) {
        if (MethodName(classFile, classFile->methods.items[i]) == name)
            return classFile->methods.items[i];
    }
    return nullptr;
}

inline Field* FindField(ClassFile* classFile, const std::string& name)
{
    // The first field of that name is returned, or nullptr.
    for (unsigned int i = 0; i < classFile->fields.size; i++) {
        Field* f = classFile->fields.items[i];
        if (Utf8(classFile->constants.GetConstantUtf8(f->nameIndex)) == name)
            return f;
    }
    return nullptr;
}

// The simple name after the last '/' or '$'.
inline std::string Simple(const wxString& internalName)
{
    std::string name = Utf8(internalName);
    // For example, "a/b/Outer$Inner" gives "Inner", and a name with no '/' or '$' is returned
    // whole.
    size_t cut = name.find_last_of("/$");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

// One line per tree: "mnemonic[detail](child, child...)". Fields and calls
// show Class.name of their reference, loads and stores their slot,
// constants their value; children in source order.
inline std::string Render(ConstantPool& pool, Instruction* node)
{
    // A missing required child prints as "null", so expectations show the gap.
    if (node == nullptr)
        return "null";
    std::ostringstream out;
    out << InstructionDumper::Mnemonic(node->opcode);
    switch (node->opcode) {
    case Opcodes::GETSTATIC:
    case Opcodes::PUTSTATIC:
    case Opcodes::GETFIELD:
    case Opcodes::PUTFIELD:
    // OUTERCLASSTHIS carries a field reference index, so it is rendered like a field access.
    case Opcodes::OUTERCLASSTHIS: {
        ConstantFieldref* ref = pool.GetConstantFieldref(static_cast<IndexInstruction*>(node)->index);
        ConstantNameAndType* nat = pool.GetConstantNameAndType(ref->nameAndTypeIndex);
        out << " " << Simple(pool.GetConstantClassName(ref->classIndex)) << "." << Utf8(pool.GetConstantUtf8(nat->nameIndex));
        break;
    }
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKESTATIC:
    case Opcodes::INVOKEINTERFACE: {
        ConstantMethodref* ref = pool.GetConstantMethodref(static_cast<IndexInstruction*>(node)->index);
        ConstantNameAndType* nat = pool.GetConstantNameAndType(ref->nameAndTypeIndex);
        out << " " << Simple(pool.GetConstantClassName(ref->classIndex)) << "." << Utf8(pool.GetConstantUtf8(nat->nameIndex));
        break;
    }
    case Opcodes::ILOAD:
    case Opcodes::ALOAD:
    case Opcodes::LOAD:
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
        // The detail is the local slot number.
        out << " " << static_cast<IndexInstruction*>(node)->index;
        break;
    case Opcodes::ICONST:
    case Opcodes::BIPUSH:
    case Opcodes::SIPUSH:
    case Opcodes::LCONST:
        out << " " << static_cast<ConstInstruction*>(node)->value;
        break;
    case Opcodes::LDC:
    case Opcodes::LDC2_W: {
        Constant* c = pool.GetConstant(static_cast<IndexInstruction*>(node)->index);
        // Only string constants get a detail; other LDC constants show the mnemonic alone.
        if (c->tag == Constant::TAG_STRING)
            out << " \"" << Utf8(pool.GetConstantUtf8(static_cast<ConstantString*>(c)->stringIndex)) << "\"";
        break;
    }
    case Opcodes::BINARYOPERATOR:
    case Opcodes::ASSIGNMENT:
        // The operator's own text, such as "+" or "=".
        out << " " << Utf8(static_cast<BinaryOperatorInstruction*>(node)->operator_);
        break;
    default:
        break;
    }
    std::string children;
    auto onSlot = [&](const ChildSlot& slot) {
        if (slot.kind == ChildSlot::FIELD) {
            // An unset optional field is left out, while an unset required one renders as "null".
            if (*slot.field != nullptr || !slot.optional)
                children += (children.empty() ? "" : ", ") + Render(pool, *slot.field);
            return true;
        }
        if (slot.kind == ChildSlot::LIST) {
            for (unsigned int i = 0; i < slot.list->count; i++)
                children += (children.empty() ? "" : ", ") + Render(pool, slot.list->Get(i));
        } else {
            for (unsigned int i = 0; i < slot.array->size; i++)
                children += (children.empty() ? "" : ", ") + Render(pool, slot.array->Get(i));
        }
        return true;
    };
    // Statement nodes render without their children, so each line holds one statement's own tree.
    if (!ChildSlots::IsStatement(node->opcode))
        ChildSlots::ForEach(node, onSlot);
    // Leaves get no parentheses.
    if (!children.empty())
        out << "(" << children << ")";
    return out.str();
}

inline std::string Render(ClassFile* classFile, PtrList<Instruction>& statements)
{
    std::string text;
    // Each statement gives exactly one line ending in "\n".
    for (unsigned int i = 0; i < statements.count; i++)
        text += Render(classFile->constants, statements.Get(i)) + "\n";
    return text;
}

inline bool IsAccessorName(const std::string& name)
{
    // The rule is "access$" followed only by digits: "access$000" matches, "access$get" does not,
    // and a bare "access$" also matches because nothing follows.
    if (name.compare(0, 7, "access$") != 0)
        return false;
    return name.find_first_not_of("0123456789", 7) == std::string::npos;
}

// The recognisers in the pipeline's order; true when one registered the
// method.
inline bool Recognize(ClassFile* classFile, Method* method)
{
    // With ||, the first recogniser that registers the method stops the chain, so later ones are
    // never tried on it.
    return ClassAnalysis::RecognizeGetStaticAccessor(classFile, method) ||
           ClassAnalysis::RecognizePutStaticAccessor(classFile, method) ||
           ClassAnalysis::RecognizeGetFieldAccessor(classFile, method) ||
           ClassAnalysis::RecognizePutFieldAccessor(classFile, method) ||
           ClassAnalysis::RecognizeInvokeMethodAccessor(classFile, method);
}

// A fixture class with its inner classes, every method built, the accessor
// candidates recognised (`accessors` lists "Class.method" of the ones
// registered) and each class's outer-this field set.
struct Loaded {
    // Owns the top-level class; inner classes are reached through its innerClassFiles.
    std::unique_ptr<ClassFile> classFile;
    // One list shared by every method built in Prepare.
    PtrList<Instruction> unattached;
    ClassAnalysis::InnerClassMap innerClasses{10};
    // Each line is "Class.name descriptor", for example "Outer.access$000()I".
    std::string recognized;
    std::string rejected;

    // Looks a class up by its internal name among those Prepare registered; nullptr for any other.
    ClassFile* Get(const std::string& internalName)
    {
        ClassAnalysis::InnerClassMap::Entry* e = innerClasses.Find(wxString::FromUTF8(internalName.c_str()));
        return e == nullptr ? nullptr : e->value;
    }

    void Prepare(ClassFile* c)
    {
        // The class is registered before its inner classes are visited, so after the walk the map
        // holds the whole tree.
        innerClasses.Put(c->thisClassName, c);
        ClassAnalysis::CacheMethodReferenceSignatures(c);
        for (unsigned int i = 0; i < c->methods.size; i++) {
            Method* m = c->methods.items[i];
            List<Instruction*> all;
            InstructionBuilder::BuildInstructions(c, m, all, unattached);
            std::string name = MethodName(c, m);
            // The low four access bits must be exactly ACC_STATIC (0x0008): a static method with
            // package access.
            if ((m->accessFlags & 0x000F) == 0x0008 && IsAccessorName(name)) {
                (Recognize(c, m) ? recognized : rejected) +=
                    Simple(c->thisClassName) + "." + name + Utf8(c->constants.GetConstantUtf8(m->descriptorIndex)) + "\n";
                // Every candidate gets ACC_SYNTHETIC (0x1000), recognised or not, so Reconstruct
                // skips it.
                m->accessFlags |= 0x1000;
            }
        }
        for (unsigned int i = 0; i < c->fields.size; i++) {
            Field* f = c->fields.items[i];
            // With several "this$" fields, the last one in the table is kept.
            if (Utf8(c->constants.GetConstantUtf8(f->nameIndex)).compare(0, 5, "this$") == 0)
                c->outerThisField = f;
        }
        // Recursion reaches inner classes of inner classes too.
        for (unsigned int i = 0; i < c->innerClassFiles.count; i++)
            Prepare(c->innerClassFiles.Get(i));
    }

    // Runs the outer-reference rewrite over every method of the class that
    // is neither synthetic nor a bridge.
    void Reconstruct(ClassFile* c)
    {
        OuterReferenceReconstructor reconstructor(&innerClasses, c);
        for (unsigned int i = 0; i < c->methods.size; i++) {
            Method* m = c->methods.items[i];
            // 0x1040 is ACC_SYNTHETIC | ACC_BRIDGE. Methods without code, such as abstract ones,
            // have nothing to rewrite.
            if ((m->accessFlags & 0x1040) == 0 && m->code != nullptr)
                reconstructor.Reconstruct(m, m->statements);
        }
    }
};

inline std::unique_ptr<Loaded> Load(const std::string& internalName, const std::string& variant)
{
    std::unique_ptr<Loaded> loaded(new Loaded());
    std::string root = FixtureDirectory("accessors", variant);
    MemoryLoader loader;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        // Files are stored under their bare file name, so the class is requested as internalName +
        // ".class" from this flat set.
        if (entry.path().extension() == ".class")
            loader.PutFile(wxString::FromUTF8(entry.path().filename().string().c_str()), entry.path().string());
    }
    loaded->classFile.reset(new ClassFile());
    ClassFileDeserializer::Deserialize(&loader, wxString::FromUTF8((internalName + ".class").c_str()),
                                       loaded->classFile.get());
    // Only Prepare runs here; each test calls Reconstruct itself on the class it checks.
    loaded->Prepare(loaded->classFile.get());
    return loaded;
}

} // namespace accessors

#endif
