#ifndef ZQ_CORE_ANALYSIS_OUTERREFERENCERECONSTRUCTOR_H
#define ZQ_CORE_ANALYSIS_OUTERREFERENCERECONSTRUCTOR_H

#include "core/analysis/ClassAnalysis.h"
#include "core/util/List.h"

class Accessor;
class ClassFile;
class ConstantPool;
class Instruction;
class Method;

// In a constructor of an inner class: the enclosing instance parameter.
//   aload 1  ->  Outer.this
struct OuterThisParameterVisitor {
    unsigned short opcode;
    unsigned int index;
    // The class's OUTERCLASSTHIS Fieldref (0 without outer class).
    unsigned int outerThisFieldrefIndex;
    // The class's pool (not owned).
    ConstantPool* pool;

    void VisitList(PtrList<Instruction>& statements);
    Instruction* CreateOuterClassThis(Instruction* replaced);
};

// A static synthetic getter of a nested class's outer-this field, called on
// an enclosing instance.
//   access$000(Outer.this)  ->  Outer.Outer2.this
class ReplaceOuterAccessorVisitor {
public:
    explicit ReplaceOuterAccessorVisitor(ClassFile* classFile) : classFile(classFile) {}
    ReplaceOuterAccessorVisitor(const ReplaceOuterAccessorVisitor&) = delete;
    ReplaceOuterAccessorVisitor& operator=(const ReplaceOuterAccessorVisitor&) = delete;

    // The enclosing class whose instance the node yields, or null.
    virtual ClassFile* GetOuterClassFile(Instruction* node);

    void VisitList(PtrList<Instruction>& statements);
    void Visit(Instruction* node);
    // A new OUTERCLASSTHIS of that class, in the current class's pool.
    Instruction* CreateOuterClassThis(ClassFile* outer, Instruction* replaced);
    ClassFile* GetInstanceClassFile(Instruction* argument);

protected:
    // Depth of the current resolution (chains of calls or field reads).
    unsigned int depth = 0;
    ClassFile* classFile;
};

// Reads of outer-this fields, alone or chained.
//   this.this$1.this$0  ->  Outer.this
class ReplaceMultipleOuterReferenceVisitor : public ReplaceOuterAccessorVisitor {
public:
    explicit ReplaceMultipleOuterReferenceVisitor(ClassFile* classFile) : ReplaceOuterAccessorVisitor(classFile) {}

    ClassFile* GetOuterClassFile(Instruction* node) override;
};

// Calls of accessors registered in the classes of the request. The base
// replaces static getters; each subclass one more kind.
//   access$000()  ->  Outer.field
class OuterGetStaticVisitor {
public:
    OuterGetStaticVisitor(ClassAnalysis::InnerClassMap* innerClasses, ConstantPool* constants)
        : innerClasses(innerClasses), constants(constants)
    {
    }
    OuterGetStaticVisitor(const OuterGetStaticVisitor&) = delete;
    OuterGetStaticVisitor& operator=(const OuterGetStaticVisitor&) = delete;
    virtual ~OuterGetStaticVisitor() {}

    // The accessor the call stands for when it is one of this visitor's
    // kind, else null.
    virtual Accessor* GetAccessor(Instruction* node);
    // The node that replaces the call; `asValue` when the call's result is
    // used. Takes the operands out of the call, which the caller deletes.
    virtual Instruction* CreateInstruction(Instruction* call, Accessor* accessor, bool asValue);

    void VisitList(PtrList<Instruction>& statements);
    void Visit(Instruction* node);
    // The end of VisitList: pop(store) statements, left by replaced calls
    // whose result was dropped, become the stores.
    static void UnwrapDroppedStores(PtrList<Instruction>& statements);

protected:
    // The accessor registered for the invokestatic's method, of that type,
    // or null.
    Accessor* FindAccessor(Instruction* node, unsigned char type);
    // Find-or-add of the Fieldref of a field accessor in the current pool.
    unsigned int AddFieldref(Accessor* accessor);

    ClassAnalysis::InnerClassMap* innerClasses;
    ConstantPool* constants;
};

// access$002(v)  ->  Outer.field = v
class OuterPutStaticVisitor : public OuterGetStaticVisitor {
public:
    using OuterGetStaticVisitor::OuterGetStaticVisitor;
    Accessor* GetAccessor(Instruction* node) override;
    Instruction* CreateInstruction(Instruction* call, Accessor* accessor, bool asValue) override;
};

// access$100(o)  ->  o.field
class OuterGetFieldVisitor : public OuterGetStaticVisitor {
public:
    using OuterGetStaticVisitor::OuterGetStaticVisitor;
    Accessor* GetAccessor(Instruction* node) override;
    Instruction* CreateInstruction(Instruction* call, Accessor* accessor, bool asValue) override;
};

// access$102(o, v)  ->  o.field = v
class OuterPutFieldVisitor : public OuterGetStaticVisitor {
public:
    using OuterGetStaticVisitor::OuterGetStaticVisitor;
    Accessor* GetAccessor(Instruction* node) override;
    Instruction* CreateInstruction(Instruction* call, Accessor* accessor, bool asValue) override;
};

// access$200(o, a, b)  ->  o.m(a, b);  access$300(a)  ->  Outer.m(a)
class OuterInvokeMethodVisitor : public OuterGetStaticVisitor {
public:
    using OuterGetStaticVisitor::OuterGetStaticVisitor;
    Accessor* GetAccessor(Instruction* node) override;
    Instruction* CreateInstruction(Instruction* call, Accessor* accessor, bool asValue) override;
};

// access$008()  ->  Outer.count++;  access$212(o, v)  ->  o.x += v
class OuterFieldOperationVisitor : public OuterGetStaticVisitor {
public:
    using OuterGetStaticVisitor::OuterGetStaticVisitor;
    Accessor* GetAccessor(Instruction* node) override;
    Instruction* CreateInstruction(Instruction* call, Accessor* accessor, bool asValue) override;
};

// Rewrites, per method of one class, what the compiler made of references
// across the classes of a nest: enclosing instances become Outer.this, and
// calls of synthetic accessors the field access or call they stand for.
class OuterReferenceReconstructor {
public:
    OuterReferenceReconstructor(ClassAnalysis::InnerClassMap* innerClasses, ClassFile* classFile);
    OuterReferenceReconstructor(const OuterReferenceReconstructor&) = delete;
    OuterReferenceReconstructor& operator=(const OuterReferenceReconstructor&) = delete;
    virtual ~OuterReferenceReconstructor() {}

    // Finds or adds the Fieldref of the class's OUTERCLASSTHIS node; 0 when
    // the class has no outer class.
    static unsigned int AddOuterThisFieldref(ClassFile* classFile);

    void Reconstruct(Method* method, PtrList<Instruction>& statements);

private:
    bool MayReplaceAccessorCalls(PtrList<Instruction>& statements);

    ClassFile* classFile;
    OuterThisParameterVisitor outerThisParameterVisitor;
    ReplaceMultipleOuterReferenceVisitor replaceMultipleOuterReferenceVisitor;
    ReplaceOuterAccessorVisitor replaceOuterAccessorVisitor;
    OuterGetStaticVisitor outerGetStaticVisitor;
    OuterPutStaticVisitor outerPutStaticVisitor;
    OuterGetFieldVisitor outerGetFieldVisitor;
    OuterPutFieldVisitor outerPutFieldVisitor;
    OuterInvokeMethodVisitor outerInvokeMethodVisitor;
    OuterFieldOperationVisitor outerFieldOperationVisitor;
};

#endif
