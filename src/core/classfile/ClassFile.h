#ifndef ZQ_CORE_CLASSFILE_CLASSFILE_H
#define ZQ_CORE_CLASSFILE_CLASSFILE_H

#include <memory>

#include <wx/string.h>

#include "core/classfile/Accessor.h"
#include "core/classfile/Attribute.h"
#include "core/classfile/Base.h"
#include "core/classfile/ConstantPool.h"
#include "core/classfile/Field.h"
#include "core/classfile/Method.h"
#include "core/instruction/Instruction.h"
#include "core/util/Array.h"
#include "core/util/List.h"
#include "core/util/NumericToValueMap.h"
#include "core/util/StringToValueMap.h"

// One class in memory: what its class file holds, the names derived from it
// after reading, its inner class files (owned) and the places where the
// analysis leaves its results for the writers (outer-this field, enum
// values, accessors, switch maps). Pool indexes it holds are as read: look
// them up through the pool's checked getters.
class ClassFile;

// A class that an InnerClasses attribute of a request lists: the entry, and
// the class whose attribute holds it.
struct ListedClass {
    InnerClass* entry;
    ClassFile* lister;
};

class ClassFile : public Base {
public:
    unsigned short minorVersion;
    unsigned short majorVersion;
    // Class indexes of this class and its super class (0: none).
    unsigned short thisClassIndex;
    unsigned short superClassIndex;
    // Class indexes of the interfaces.
    Array<unsigned int> interfaces;
    PtrArray<Field> fields;
    PtrArray<Method> methods;
    ConstantPool constants;
    // Internal names (a/b/C$D), set by Initialize.
    wxString thisClassName;
    wxString superClassName;
    // "L" + internal name + ";".
    wxString signature;
    // Internal name up to its last '/'; empty for the default package.
    wxString packageName;
    // The enclosing class of an inner class file, else null (not owned).
    ClassFile* outerClass;
    // The outer-this field, set by the analysis (not owned).
    Field* outerThisField;
    // Inner class files, in the order of the InnerClasses attribute (owned).
    PtrList<ClassFile> innerClassFiles;
    // The static initializer, or null (not owned).
    Method* staticInitializer;
    // The enum values, filled by the analysis of an enum (owned).
    PtrList<Instruction> enumValues;
    // For an anonymous class, the internal name of the type it is shown as.
    wxString displaySuperType;
    // For a local class written as a declaration in the method that creates
    // it (set by the analysis of that method): the statement it stands
    // before (not owned), whether its constructors take the enclosing
    // instance first and how many captured values they take last. Null and
    // 0 for every other class (a local class is then shown at its creation).
    Instruction* localDeclarationBefore;
    unsigned char localOuterParameter;
    unsigned short localCapturedParameters;
    // For a member class of an anonymous or local class (ecj): how many last
    // constructor parameters carry captured variables that every creation
    // passes and the text hides; 0 for every other class.
    unsigned short memberCapturedParameters;
    // Accessor methods by method name, then by descriptor (owned).
    StringToPtrMap<StringToPtrMap<Accessor>> accessors;
    // The switch-map table (owned).
    NumericToPtrMap<unsigned int, List<unsigned int>> switchMaps;
    // On the request's outermost class, once the writer first asks where a
    // '$' nests a class: every class the InnerClasses attributes of the
    // request list, by internal name, with the first class (depth first)
    // whose attribute lists it; and whether any class of the request has
    // the attribute. Null until then (owned).
    StringToPtrMap<ListedClass>* listedClasses;
    bool requestListsAny;
    // How many member classes the outermost class had when the index above
    // was built: a request that grew since builds it again.
    unsigned int listedMemberCount;
    // What the class's own entry of its InnerClasses attribute says it is,
    // set by Initialize: NESTING_UNLISTED when it has no such entry (the
    // characters of the name decide then).
    enum : unsigned char { NESTING_UNLISTED, NESTING_MEMBER, NESTING_LOCAL, NESTING_ANONYMOUS };
    unsigned char listedNesting;

    ClassFile();
    virtual ~ClassFile();

    // Derives the names and finds the static initializer; called once after
    // reading. Throws when the this or super class index is not a Class entry.
    void Initialize();

    // The (last) InnerClasses attribute, or null.
    AttributeInnerClasses* GetAttributeInnerClasses() const;

    // Whether the class is a local or anonymous class: its own InnerClasses
    // entry names no outer class; without an entry, whether the last '$' of
    // the name is followed by a digit (a/b/C$1).
    bool IsAnonymous() const;
    // Whether the class is an anonymous class, not a local one
    // (Outer$1Box): its own InnerClasses entry gives no simple name; without
    // an entry, whether the binary name ends in '$' and digits only.
    bool HasAnonymousName() const;
    // D for a/b/C$D inside a/b/C; C for a/b/C or C without outer class;
    // Box for a local class a/b/C$1Box written as a declaration.
    wxString GetSimpleClassName() const;
    // The direct inner class file of that internal name, or null.
    ClassFile* GetInnerClassFile(const wxString& internalName) const;
    // The class of that internal name among the classes of the request (the
    // outermost class and its inner classes at any depth), or null: the
    // request's inner classes are named after their outer class plus '$',
    // so the search descends along the name.
    ClassFile* FindInRequest(const wxString& internalName);

    // Searches from the last member to the first; null when none matches.
    Field* GetField(unsigned int nameIndex, unsigned int descriptorIndex) const;
    Field* GetField(const wxString& name, const wxString& descriptor) const;
    // The field whose name and descriptor indexes are those of the
    // NameAndType, searched from the last field; null when none.
    Field* GetFieldByNameAndType(const ConstantNameAndType* nameAndType) const;
    Method* GetMethod(unsigned int nameIndex, unsigned int descriptorIndex) const;
    // Searches from the last method to the first, as above; a class with
    // many methods looks up the ones of that name through MethodNames.
    Method* GetMethod(const wxString& name, const wxString& descriptor) const;

    // Registers an accessor (owned from now on), replacing and deleting one
    // already there under the same name and descriptor.
    void AddAccessor(const wxString& methodName, const wxString& descriptor, Accessor* accessor);

    // Records the enclosing class; for an anonymous class, also the display
    // super type.
    void SetOuterClass(ClassFile* outer);

    // Members only the Mac flavour defines, declared beside their definitions.
    #include "core/extra/ClassFileExtras.inc"

private:
    // The methods by a hash of their name, made at the first search by name
    // and descriptor of a class with many methods (the methods and their
    // pool entries do not change after reading); made again when the method
    // table is not the one it was made from.
    struct MethodNames;
    mutable std::unique_ptr<MethodNames> methodNames;
};

#endif
