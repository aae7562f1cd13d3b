#ifndef ZQ_TESTS_SUPPORT_INSTRUCTION_LOCALVARIABLEDUMPER_H
#define ZQ_TESTS_SUPPORT_INSTRUCTION_LOCALVARIABLEDUMPER_H

#include <string>

class ConstantPool;
class LocalVariables;

// Text form of a method's local variables for tests: the first local index,
// then one entry per line in collection order,
//
//   first local: 2
//   0 [0,25) this LT;
//   3 [9,14) e Ljava/io/IOException; exception declared
//
// that is slot, the pc range [start, start + length), name, type and the
// flags that are set (exception, declared, final). A name or type that is
// no Utf8 entry shows as #<index>, a pending type as its value (-1, -2 with
// its mask as -2/<mask>, -3). Every line ends with "\n".
namespace LocalVariableDumper {

std::string Dump(const ConstantPool* constants, const LocalVariables& localVariables);

} // namespace LocalVariableDumper

#endif
