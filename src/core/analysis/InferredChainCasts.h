#ifndef ZQ_CORE_ANALYSIS_INFERREDCHAINCASTS_H
#define ZQ_CORE_ANALYSIS_INFERREDCHAINCASTS_H

#include <wx/string.h>

class ClassFile;
class Instruction;

// A chain of calls on the result of a call that takes no argument, placed
// into a parameterised target (a field, a local, a return):
//   putstatic SIZES (build (put (invokestatic Registry.builder)))  for Map<String, Integer>
//     ->  SIZES = (Map) Registry.builder().put(...).build()
// Java 8 infers a generic method's type arguments from where its result goes;
// as a receiver it has no target and takes its bounds, so the chain's result
// (Map<Object, Object>) no longer fits the target. When the Signatures of
// the request cannot give the explicit type arguments (the call's class is
// another one), the chain's result is cast to its raw class: the raw value
// goes into the parameterised target by unchecked conversion, and the cast
// checks nothing the bytecode does not (its class is the call's declared
// return class). Values of any other shape are left as they are.
namespace InferredChainCasts {

// The longest chain of receivers followed down.
const unsigned int kMaxChain = 64;

// The deepest nesting of conditional expressions whose values are looked at.
const unsigned int kMaxArms = 8;

// Casts *slot, the value stored or returned into `target` (a generic type
// signature; empty when unknown), when it has the shape above, or each value
// of a conditional expression there that has it:
//   return c ? it : Collections.emptySet().iterator()  ->  return c ? it : (Iterator) Collections.emptySet().iterator()
void CastChain(ClassFile* classFile, Instruction** slot, const wxString& target);

// The same for one value, not looked through.
void CastChainValue(ClassFile* classFile, Instruction** slot, const wxString& target);

} // namespace InferredChainCasts

#endif
