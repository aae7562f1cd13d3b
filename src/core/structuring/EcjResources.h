#ifndef ZQ_CORE_STRUCTURING_ECJRESOURCES_H
#define ZQ_CORE_STRUCTURING_ECJRESOURCES_H

#include "core/structuring/FastCodeException.h"
#include <vector>

#include "core/util/List.h"

class ClassFile;
class Instruction;
class Method;

// ecj's try-with-resources, found in the flat statements before the
// exception table is aggregated: the region of the resources' declarations
// and the body, [tryFromOffset, tryToOffset), typed LAYOUT_ECJ_RESOURCES,
// with the resources' slots in source order and the class each close() was
// compiled against. The handlers, the closing copies and the two
// bookkeeping locals are gone from the statements by then.
class FastResourceCodeException : public FastCodeException {
public:
    List<unsigned int> slots;
    List<unsigned int> closeClasses;

    FastResourceCodeException(int tryFromOffset, int tryToOffset, int maxOffset)
        : FastCodeException(tryFromOffset, tryToOffset, maxOffset, 0)
    {
    }
};

namespace EcjResources {

// Finds ecj's try-with-resources statements of the method, takes their
// handlers, closing copies and bookkeeping stores out of the statements and
// adds one region per statement to `regions`; the entries of the exception
// table they used are marked in `used` (indexed like the table, sized by
// the caller). A statement that differs in any part is left as it was.
// Returns the number of statements found.
unsigned int Extract(ClassFile* classFile, Method* method, PtrList<Instruction>& statements,
                     PtrList<FastCodeException>& regions, std::vector<char>& used);

} // namespace EcjResources

#endif
