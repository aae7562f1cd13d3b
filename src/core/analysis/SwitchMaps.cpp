// Switch maps: the tables that map an enum constant's ordinal to the case
// number of a switch on that enum, read from the compilers' synthetic
// members into the switch-map table of the class that switches.
#include "core/analysis/ClassAnalysis.h"

#include <memory>

#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/InstructionBuilder.h"
#include "core/instruction/Instructions.h"
#include "core/util/Exception.h"

namespace {

bool HasOpcode(const PtrList<Instruction>& statements, unsigned int index, unsigned short opcode)
{
    return index < statements.count && statements.items[index] != nullptr &&
           statements.items[index]->opcode == opcode;
}

// The constant read by `array[Constant.ordinal()] = n`: the getstatic under
// the ordinal() call of an array store's index; null for any other shape.
GetStatic* OrdinalConstantOf(Instruction* arrayStore)
{
    Instruction* index = As<ArrayStoreInstruction>(arrayStore)->indexref;
    if (index == nullptr || index->opcode != Opcodes::INVOKEVIRTUAL)
        return nullptr;
    Instruction* receiver = As<Invokevirtual>(index)->objectref;
    if (receiver == nullptr || receiver->opcode != Opcodes::GETSTATIC)
        return nullptr;
    return As<GetStatic>(receiver);
}

// The case number stored by `array[Constant.ordinal()] = n`; 0 when the
// value is no int constant.
int StoredCaseNumber(Instruction* arrayStore)
{
    Instruction* value = As<ArrayStoreInstruction>(arrayStore)->valueref;
    if (value == nullptr ||
        (value->opcode != Opcodes::ICONST && value->opcode != Opcodes::BIPUSH && value->opcode != Opcodes::SIPUSH))
        return 0;
    return As<IConst>(value)->value;
}

// The names put in the order of their case numbers: element k is the
// constant whose case number is k + 1. ecj stores the numbers in the
// order of the constants' names, not of the numbers. Null unless the
// numbers are exactly 1 to the count, each once: a map with a gap or a
// doubled number would name the wrong constant.
List<unsigned int>* OrderByCaseNumber(const List<unsigned int>& names, const List<int>& numbers)
{
    std::unique_ptr<List<unsigned int>> ordered(new List<unsigned int>(names.count));
    for (unsigned int i = 0; i < names.count; i++)
        ordered->Add(0);
    List<bool> seen(names.count);
    for (unsigned int i = 0; i < names.count; i++)
        seen.Add(false);
    for (unsigned int i = 0; i < names.count; i++) {
        int number = numbers.items[i];
        if (number < 1 || static_cast<unsigned int>(number) > names.count || seen.items[number - 1])
            return nullptr;
        seen.items[number - 1] = true;
        ordered->items[number - 1] = names.items[i];
    }
    return ordered.release();
}

// Name of the field a field reference names, as the Utf8 index of its
// NameAndType.
unsigned int FieldNameIndex(ConstantPool& constants, unsigned int fieldrefIndex)
{
    ConstantFieldref* fieldref = constants.GetConstantFieldref(fieldrefIndex);
    return constants.GetConstantNameAndType(fieldref->nameAndTypeIndex)->nameIndex;
}

void ReadSwitchMaps(ClassFile* classFile, Method* method)
{
    ClassAnalysis::CacheMethodReferenceSignatures(classFile);
    List<Instruction*> allInstructions(10);
    PtrList<Instruction> unattached;
    InstructionBuilder::BuildInstructions(classFile, method, allInstructions, unattached);
    if (method->containsError)
        return;

    ConstantPool& constants = classFile->constants;
    ConstantPool& outerConstants = classFile->outerClass->constants;
    PtrList<Instruction>& statements = method->statements;
    unsigned int i = 0;
    while (i < statements.count) {
        // $SwitchMap$E = new int[E.values().length];
        if (!HasOpcode(statements, i, Opcodes::PUTSTATIC))
            return;
        ConstantFieldref* fieldref = constants.GetConstantFieldref(As<PutStatic>(statements.items[i])->index);
        if (fieldref->classIndex != classFile->thisClassIndex)
            return;
        Field* field = classFile->GetFieldByNameAndType(constants.GetConstantNameAndType(fieldref->nameAndTypeIndex));
        if (field == nullptr || (field->accessFlags & 0x101F) != 0x1018)
            return;
        const wxString& fieldName = constants.GetConstantUtf8(field->nameIndex);
        if (!fieldName.StartsWith(wxT("$SwitchMap$")))
            return;

        // try { $SwitchMap$E[E.C.ordinal()] = n; } catch (NoSuchFieldError e) {}
        List<unsigned int> names(10);
        List<int> numbers(10);
        unsigned long long off = static_cast<unsigned long long>(i) + 3;
        for (; off < statements.count; off += 3) {
            unsigned int at = static_cast<unsigned int>(off);
            if (!HasOpcode(statements, at - 2, Opcodes::ARRAYSTORE) || !HasOpcode(statements, at - 1, Opcodes::GOTO) ||
                !HasOpcode(statements, at, Opcodes::ASTORE))
                break;
            GetStatic* constant = OrdinalConstantOf(statements.items[at - 2]);
            if (constant == nullptr)
                break;
            const wxString& name = constants.GetConstantUtf8(FieldNameIndex(constants, constant->index));
            names.Add(outerConstants.AddConstantUtf8(name));
            numbers.Add(StoredCaseNumber(statements.items[at - 2]));
        }
        i = static_cast<unsigned int>(off - 2);
        List<unsigned int>* ordered = OrderByCaseNumber(names, numbers);
        if (ordered == nullptr)
            continue;
        unsigned int key = outerConstants.AddConstantUtf8(fieldName);
        classFile->outerClass->switchMaps.Put(key, ordered);
    }
}

} // namespace

// $SWITCH_TABLE$E(): the ecj form, a cached int array filled in the method
// itself:
//   int[] a = $SWITCH_TABLE$E; if (a != null) return a; a = new int[..];
//   try { a[E.C.ordinal()] = n; } catch (NoSuchFieldError e) {} ...
void ClassAnalysis::ReadSwitchTableMethod(ClassFile* classFile, Method* method)
{
    PtrList<Instruction>& statements = method->statements;
    if (statements.count < 6)
        return;
    static const unsigned short prefix[] = {Opcodes::DUPSTORE, Opcodes::IFXNULL, Opcodes::VALUERETURN, Opcodes::POP,
                                            Opcodes::ASTORE};
    for (unsigned int k = 0; k < 5; k++) {
        if (!HasOpcode(statements, k, prefix[k]))
            return;
    }
    ConstantPool& constants = classFile->constants;
    List<unsigned int> names(10);
    List<int> numbers(10);
    for (unsigned int first = 5; first + 2 < statements.count; first += 3) {
        if (!HasOpcode(statements, first, Opcodes::ARRAYSTORE) || !HasOpcode(statements, first + 1, Opcodes::GOTO) ||
            !HasOpcode(statements, first + 2, Opcodes::POP))
            break;
        GetStatic* constant = OrdinalConstantOf(statements.items[first]);
        if (constant == nullptr)
            break;
        names.Add(FieldNameIndex(constants, constant->index));
        numbers.Add(StoredCaseNumber(statements.items[first]));
    }
    List<unsigned int>* ordered = OrderByCaseNumber(names, numbers);
    if (ordered != nullptr)
        classFile->switchMaps.Put(method->nameIndex, ordered);
}

// The javac form: a synthetic static class whose static initialiser fills
// one $SwitchMap$ array per enum type that the outer class switches on.
void ClassAnalysis::AnalyzeSwitchMapClass(ClassFile* classFile)
{
    if ((classFile->accessFlags & Base::ACC_STATIC) == 0 || classFile->outerClass == nullptr)
        return;
    if (classFile->displaySuperType.empty())
        return;
    // javac makes one field per enum type switched on, so a class with a
    // single field (one enum type) is read too.
    if (classFile->fields.size < 1 || classFile->methods.size != 1)
        return;
    Method* method = classFile->methods.items[0];
    if (method == nullptr || method->code == nullptr || (method->accessFlags & 0x101F) != Base::ACC_STATIC)
        return;
    try {
        ReadSwitchMaps(classFile, method);
    } catch (Exception* e) {
        delete e;
        method->containsError = 1;
    }
}
