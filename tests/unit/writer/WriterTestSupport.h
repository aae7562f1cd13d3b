/*
 * Builds class models in memory for writer tests and captures what a writer prints. ModelBuilder
 * owns one ClassFile: its constructor fills pool slot 0 and adds the class and superclass entries.
 * The helpers each add pool entries and return the new index, which callers pass on to fields,
 * methods and bytecode. AddField and AddMethod append members, and Finish must come last so the
 * class and pool are initialized over the complete model. RenderSource runs a callback against a
 * SourcePrinter writing into memory and returns the bytes as a string.
 */
#ifndef ZQ_TESTS_UNIT_WRITER_WRITERTESTSUPPORT_H
#define ZQ_TESTS_UNIT_WRITER_WRITERTESTSUPPORT_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/mstream.h>
#include <wx/string.h>

#include "core/classfile/ClassFile.h"
#include "core/printer/Preferences.h"
#include "core/printer/SourcePrinter.h"

// Builds class models by hand: pool entries, fields and methods with code,
// for tests of the writers that need shapes no compiler emits.
class ModelBuilder {
public:
    // Owns the model; the raw pointer from Finish stays valid only while this builder lives.
    std::unique_ptr<ClassFile> classFile;

    // A class of that internal name extending java/lang/Object.
    explicit ModelBuilder(const wxString& name, unsigned short accessFlags = 0x0021,
                          const wxString& superName = wxT("java/lang/Object"))
        : classFile(new ClassFile())
    {
        ConstantPool& pool = classFile->constants;
        // Index 0 of a class-file constant pool is unused, so a null entry fills it and the first
        // real constant gets index 1.
        pool.Add(nullptr);
        classFile->accessFlags = accessFlags;
        classFile->thisClassIndex = static_cast<unsigned short>(Class(name));
        // An empty superName leaves superClassIndex at 0, the class-file value for a class with no
        // superclass.
        classFile->superClassIndex = superName.empty() ? 0 : static_cast<unsigned short>(Class(superName));
        // 52 is the class-file major version of Java 8.
        classFile->majorVersion = 52;
    }

    ConstantPool& Pool() { return classFile->constants; }
    // Each helper adds the entries it needs and returns the new pool index; whether repeated text
    // shares an entry depends on the pool's Add methods.
    unsigned int Utf8(const wxString& text) { return Pool().AddConstantUtf8(text); }
    unsigned int Class(const wxString& name) { return Pool().AddConstantClass(Utf8(name)); }
    unsigned int NameAndType(const wxString& name, const wxString& descriptor)
    {
        return Pool().AddConstantNameAndType(Utf8(name), Utf8(descriptor));
    }
    unsigned int Fieldref(const wxString& owner, const wxString& name, const wxString& descriptor)
    {
        return Pool().AddConstantFieldref(Class(owner), NameAndType(name, descriptor));
    }
    unsigned int Methodref(const wxString& owner, const wxString& name, const wxString& descriptor)
    {
        return Pool().AddConstantMethodref(Class(owner), NameAndType(name, descriptor));
    }
    // Takes the constant as it is handed in and returns its pool index, as the typed helpers above
    // do.
    unsigned int Add(Constant* constant) { return Pool().Add(constant); }
    unsigned int String(const wxString& text) { return Add(new ConstantString(Utf8(text))); }

    // Fills the derived names; call after the pool and members are complete.
    ClassFile* Finish()
    {
        classFile->Initialize();
        classFile->constants.Initialize();
        return classFile.get();
    }

    // Name and descriptor become Utf8 pool entries; the field is appended after any already added.
    Field* AddField(unsigned short flags, const wxString& name, const wxString& descriptor)
    {
        Field* field = new Field(flags, Utf8(name), Utf8(descriptor));
        AppendMember(classFile->fields, field);
        return field;
    }

    // A method with a Code attribute holding the bytes (none when `hasCode`
    // is false) and an exception table of {start, end, handler, catch type}.
    Method* AddMethod(unsigned short flags, const wxString& name, const wxString& descriptor,
                      const std::vector<unsigned char>& code, bool hasCode = true,
                      const std::vector<std::vector<unsigned int>>& exceptionTable = {})
    {
        Method* method = new Method(flags, Utf8(name), Utf8(descriptor));
        if (hasCode) {
            AttributeCode* attribute = new AttributeCode(Utf8(wxT("Code")));
            attribute->code.SetSize(static_cast<unsigned int>(code.size()));
            for (size_t i = 0; i < code.size(); i++)
                attribute->code.items[i] = code[i];
            attribute->codeExceptions.SetSize(static_cast<unsigned int>(exceptionTable.size()));
            for (size_t i = 0; i < exceptionTable.size(); i++) {
                const std::vector<unsigned int>& e = exceptionTable[i];
                // Each table row needs four values: start pc, end pc, handler pc and the
                // catch-type pool index, and its position in the table becomes the entry's index.
                attribute->codeExceptions.items[i] = new CodeException(static_cast<int>(i), static_cast<int>(e[0]),
                                                                       static_cast<int>(e[1]),
                                                                       static_cast<int>(e[2]), e[3]);
            }
            AppendAttribute(method->attributes, attribute);
        }
        // Initialize is called only after the Code attribute, if any, has been appended.
        method->Initialize();
        AppendMember(classFile->methods, method);
        return method;
    }

    static void AppendAttribute(PtrArray<Attribute>& attributes, Attribute* attribute)
    {
        // Grows the array by one slot and stores the new item in that last slot.
        attributes.SetSize(attributes.size + 1);
        attributes.items[attributes.size - 1] = attribute;
    }

    template <typename T>
    static void AppendMember(PtrArray<T>& members, T* member)
    {
        members.SetSize(members.size + 1);
        members.items[members.size - 1] = member;
    }
};

// Runs the writer calls on a source printer over a memory stream (LF line
// ends) and returns the text it wrote.
inline std::string RenderSource(const std::function<void(Printer*)>& write, Preferences prefs = Preferences())
{
    wxMemoryOutputStream out;
    {
        SourcePrinter printer(&prefs, out, wxEOL_UNIX);
        write(&printer);
    }
    size_t size = out.GetSize();
    std::string bytes(size, '\0');
    // Empty output skips the copy and returns an empty string.
    if (size > 0)
        out.CopyTo(&bytes[0], size);
    return bytes;
}

#endif
