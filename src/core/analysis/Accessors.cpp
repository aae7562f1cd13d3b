// Recognisers of the synthetic accessor methods (access$NNN) that compilers
// write for private members used across nested classes.
#include "core/analysis/ClassAnalysis.h"

// Not built yet: no accessor is recognised; the method is still hidden.
bool ClassAnalysis::RecognizeGetStaticAccessor(ClassFile*, Method*) { return false; }
bool ClassAnalysis::RecognizePutStaticAccessor(ClassFile*, Method*) { return false; }
bool ClassAnalysis::RecognizeGetFieldAccessor(ClassFile*, Method*) { return false; }
bool ClassAnalysis::RecognizePutFieldAccessor(ClassFile*, Method*) { return false; }
bool ClassAnalysis::RecognizeInvokeMethodAccessor(ClassFile*, Method*) { return false; }
