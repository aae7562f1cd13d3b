// The class-literal builder and the backward window walk that the passes of
// the class analysis and of the structuring share.
#include "core/analysis/ClassLiterals.h"

#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/ConstantPool.h"
#include "core/instruction/Instructions.h"
#include "core/util/TextUtil.h"

namespace {

// Used both in the name-and-type of getClass and as the Methodref's returned signature.
const wxChar* const CLASS_DESCRIPTOR = wxT("Ljava/lang/Class;");

// A class name as Class.forName takes it: package parts joined by '.', none
// of them empty, and none of the characters that would make it a descriptor
// or a path.
bool IsDottedClassName(const wxString& name)
{
    // A leading or trailing dot would leave an empty part; refusing a trailing dot here also keeps
    // name[i + 1] below inside the string.
    if (name.empty() || name[0] == wxT('.') || name.Last() == wxT('.'))
        return false;
    for (size_t i = 0; i < name.length(); i++) {
        wxChar c = name[i];
        if (c == wxT('/') || c == wxT(';') || c == wxT('[') || (c == wxT('.') && name[i + 1] == wxT('.')))
            return false;
    }
    return true;
}

} // namespace

Instruction* ClassLiterals::Build(ConstantPool& pool, const wxString& text, int offset, unsigned short line,
                                  wxString& referenced)
{
    // For example "[[I" counts 2 dimensions and "java.lang.String" none.
    unsigned int dimensions = TypeSignatureUtil::CountArrayDimensions(text);
    if (dimensions == 0) {
        if (!IsDottedClassName(text))
            return nullptr;
        // For example "java.lang.String" sets `referenced` to "java/lang/String" and becomes an
        // ldc of that Class constant.
        referenced = TextUtil::ReplaceChar(text, wxT('.'), wxT('/'));
        return new Ldc(Opcodes::LDC, offset, line, pool.AddConstantClass(pool.AddConstantUtf8(referenced)));
    }
    wxString element = TypeSignatureUtil::StripArrayDimensions(text);
    unsigned char primitive = 0;
    // A length above 2 requires at least one name character between 'L' and ';'.
    if (element.length() > 2 && element[0] == wxT('L') && element.Last() == wxT(';')) {
        wxString dotted = element.Mid(1, element.length() - 2);
        if (!IsDottedClassName(dotted))
            return nullptr;
        referenced = TextUtil::ReplaceChar(dotted, wxT('.'), wxT('/'));
    } else {
        // Gives 0 for anything but a primitive descriptor, which refuses the text.
        primitive = TypeSignatureUtil::DescriptorToNewArrayType(element);
        if (primitive == 0)
            return nullptr;
        referenced.clear();
    }
    // An array class literal is written as the class of an empty array: new T[0].getClass().
    Instruction* length = new IConst(Opcodes::ICONST, offset, line, 0);
    Instruction* creation;
    if (dimensions > 1) {
        // An array of the component array type: new T[0][]...[].
        wxString component = TextUtil::ReplaceChar(text.Mid(1), wxT('.'), wxT('/'));
        creation = new ANewArray(Opcodes::ANEWARRAY, offset, line,
                                 pool.AddConstantClass(pool.AddConstantUtf8(component)), length);
    } else if (primitive != 0) {
        creation = new NewArray(Opcodes::NEWARRAY, offset, line, primitive, length);
    } else {
        creation = new ANewArray(Opcodes::ANEWARRAY, offset, line,
                                 pool.AddConstantClass(pool.AddConstantUtf8(referenced)), length);
    }
    // Reuses the pool's Object class entry when it has one.
    unsigned int object = pool.objectClassIndex != 0 ? pool.objectClassIndex
                                                     : pool.AddConstantClass(pool.AddConstantUtf8(wxT("java/lang/Object")));
    unsigned int nameAndType =
        pool.AddConstantNameAndType(pool.AddConstantUtf8(wxT("getClass")), pool.AddConstantUtf8(CLASS_DESCRIPTOR));
    // The Methodref takes no parameters and returns Class.
    unsigned int getClass = pool.AddConstantMethodref(object, nameAndType, wxArrayString(), CLASS_DESCRIPTOR);
    return new Invokevirtual(Opcodes::INVOKEVIRTUAL, offset, line, getClass, creation);
}

// `first` starts one past the last statement, so no window is open until Next.
BackwardWindows::BackwardWindows(PtrList<Instruction>& list, unsigned int size)
    : list(list), size(size), after(list.count), first(list.count), current(false), removed(false), emptied(false)
{
}

BackwardWindows::~BackwardWindows()
{
    // Nulls left by Remove are compacted only when the walk ends.
    if (emptied)
        Compact(list);
}

bool BackwardWindows::Next()
{
    for (;;) {
        // A window that was not removed pushes its first position, so the top of `after` holds the
        // nearest surviving positions after `first`.
        if (current && !removed)
            after.Add(first);
        current = false;
        removed = false;
        if (first == 0)
            return false;
        first--;
        current = true;
        // A window is `first` plus `size` surviving statements after it; with size 1 over three
        // statements, the first true return has first = 1 and At(1) = list[2].
        if (after.count >= size)
            return true;
    }
}

Instruction* BackwardWindows::At(unsigned int k) const
{
    return k == 0 ? list.items[first] : After(k - 1);
}

Instruction* BackwardWindows::After(unsigned int k) const
{
    return list.items[after.items[after.count - 1 - k]];
}

void BackwardWindows::Remove(unsigned int count)
{
    for (unsigned int k = count; k-- > 0;) {
        // Deletes At(0) through At(count - 1); count must be at least 1 and at most size + 1.
        unsigned int position = k == 0 ? first : after.items[after.count - k];
        Instruction* statement = list.items[position];
        // The slot is nulled, not erased, so the positions stored in `after` stay valid.
        list.items[position] = nullptr;
        Instruction::DeleteTree(statement);
    }
    // Pops the count - 1 removed positions; `first` was never pushed, and `removed` keeps Next
    // from pushing it.
    after.count -= count - 1;
    removed = true;
    emptied = true;
}
