// The builder over javac and jasmin output: whole statement trees and the
// all-instructions list, compared with the tree dumper's text.
#include "core/instruction/As.h"
#include "BuilderHarness.h"

#include <regex>

namespace {

// Descriptor indexes that the builder appends to the pool depend on the
// pool's size, which differs with and without debug information.
std::string WithoutAddedIndexes(const std::string& dump)
{
    // Only values that begin with a nonzero digit are replaced, so "signatureIndex=184" becomes
    // "signatureIndex=#" while "signatureIndex=0" stays as it is. A handler whose golden shows 0
    // must therefore show 0 in both variants, and only the nonzero descriptor indexes may differ.
    // Other numbers, such as "index=-1" or the ldc pool indexes, are not touched and must still
    // match exactly.
    return std::regex_replace(dump, std::regex("signatureIndex=[1-9][0-9]*"), "signatureIndex=#");
}

// Holds the expectation for one fixture method: which method to build and the two texts its built
// form must dump to, exactly.
struct Golden {
    // Passed to BuildFixture as the method to build, and used as the SCOPED_TRACE label so a
    // failure names the method it came from.
    const char* method;
    // Compared with built->Statements(): each top-level statement as "[n]: " and its tree, with
    // children indented two more spaces per level under a role label such as valueref, arrayref or
    // args[0].
    const char* statements;
    // Compared with built->All(): one "name @offset" line per list entry in list order. It is not
    // every node of the tree; in wideConstants, for example, neither the constants nor the final
    // return appear in it.
    const char* all;
};

// Builds each golden method of one fixture class and compares the statement
// tree and the all-instructions list; nothing may be left unattached.
template <size_t N>
void ExpectGoldenTrees(const char* variant, const char* className, const Golden (&goldens)[N])
{
    // N is deduced from the array reference, so each fixture table is walked in full without a
    // separate count, in declaration order.
    for (const Golden& g : goldens) {
        // The trace stays in force for the rest of this iteration, so every EXPECT and the ASSERT
        // below report which method they failed on.
        SCOPED_TRACE(g.method);
        // The variant picks which compiled form of the fixture class is loaded; this document uses
        // "g", "nog" and "jasmin".
        std::unique_ptr<BuiltMethod> built = BuildFixture(variant, className, g.method);
        // An ASSERT failure returns from ExpectGoldenTrees itself, not just from this iteration,
        // so the goldens after a method that failed to build are not checked in that run.
        ASSERT_NE(nullptr, built->method);
        // Checked before the texts so that a builder that flags an error is reported even when its
        // dumps happen to match.
        EXPECT_EQ(0, built->method->containsError);
        // Exact string equality: indentation, field order and the trailing newline of the raw
        // literal all have to match.
        EXPECT_EQ(g.statements, built->Statements());
        // Checks the all-instructions list separately from the tree, because an entry can be
        // correct in one and wrong or missing in the other.
        EXPECT_EQ(g.all, built->All());
        // Unattached() has to return an empty string. Any text it returns is a built node that
        // ended up neither in a statement tree nor in the list.
        EXPECT_EQ("", built->Unattached());
    }
}

// Builder.java compiled with javac --release 8. The trees were checked
// instruction by instruction against javap's listing of the same methods.
const Golden builderGoldens[] = {
    {"constants",
     R"([0]: 54 istore @1 L7 index=0
  valueref: 256 iconst @0 L7 value=-1 sig=B
[1]: 54 istore @3 L8 index=1
  valueref: 256 iconst @2 L8 value=5 sig=Y
[2]: 54 istore @6 L9 index=2
  valueref: 16 bipush @4 L9 value=100 sig=Y
[3]: 54 istore @10 L10 index=3
  valueref: 17 sipush @7 L10 value=1000 sig=S
[4]: 54 istore @13 L11 index=4
  valueref: 18 ldc @11 L11 index=7
[5]: 273 valuereturn @25 L12
  valueref: 267 binaryoperator @24 L12 sig=I op=+ priority=4
    value1: 267 binaryoperator @21 L12 sig=I op=+ priority=4
      value1: 267 binaryoperator @19 L12 sig=I op=+ priority=4
        value1: 267 binaryoperator @17 L12 sig=I op=+ priority=4
          value1: 21 iload @15 L12 index=0
          value2: 21 iload @16 L12 index=1
        value2: 21 iload @18 L12 index=2
      value2: 21 iload @20 L12 index=3
    value2: 21 iload @22 L12 index=4
)",
     R"(istore @1
istore @3
istore @6
istore @10
istore @13
iload @15
iload @16
binaryoperator @17
iload @18
binaryoperator @19
iload @20
binaryoperator @21
iload @22
binaryoperator @24
valuereturn @25
)"},
    {"wideConstants",
     R"([0]: 272 arraystore @3 L16 sig=J
  arrayref: 25 aload @0 L16 index=0
  indexref: 256 iconst @1 L16 value=0 sig=X
  valueref: 257 lconst @2 L16 value=0
[1]: 272 arraystore @7 L17 sig=J
  arrayref: 25 aload @4 L17 index=0
  indexref: 256 iconst @5 L17 value=1 sig=X
  valueref: 257 lconst @6 L17 value=1
[2]: 272 arraystore @13 L18 sig=J
  arrayref: 25 aload @8 L18 index=0
  indexref: 256 iconst @9 L18 value=2 sig=Y
  valueref: 20 ldc2_w @10 L18 index=8
[3]: 272 arraystore @17 L19 sig=F
  arrayref: 25 aload @14 L19 index=1
  indexref: 256 iconst @15 L19 value=0 sig=X
  valueref: 258 fconst @16 L19 value=0
[4]: 272 arraystore @21 L20 sig=F
  arrayref: 25 aload @18 L20 index=1
  indexref: 256 iconst @19 L20 value=1 sig=X
  valueref: 258 fconst @20 L20 value=2
[5]: 272 arraystore @26 L21 sig=F
  arrayref: 25 aload @22 L21 index=1
  indexref: 256 iconst @23 L21 value=2 sig=Y
  valueref: 18 ldc @24 L21 index=10
[6]: 272 arraystore @30 L22 sig=D
  arrayref: 25 aload @27 L22 index=2
  indexref: 256 iconst @28 L22 value=0 sig=X
  valueref: 259 dconst @29 L22 value=1
[7]: 272 arraystore @36 L23 sig=D
  arrayref: 25 aload @31 L23 index=2
  indexref: 256 iconst @32 L23 value=1 sig=X
  valueref: 20 ldc2_w @33 L23 index=11
[8]: 58 astore @38 L24 index=3
  valueref: 1 aconst_null @37 L24
[9]: 58 astore @41 L25 index=4
  valueref: 18 ldc @39 L25 index=13
[10]: 177 return @43 L26
)",
     R"(aload @0
arraystore @3
aload @4
arraystore @7
aload @8
arraystore @13
aload @14
arraystore @17
aload @18
arraystore @21
aload @22
arraystore @26
aload @27
arraystore @30
aload @31
arraystore @36
astore @38
astore @41
)"},
    {"locals",
     R"([0]: 260 if @1 L29 branch=26 cmp=0
  value: 21 iload @0 L29 index=0
[1]: 280 ternaryopstore @23 L29 secondValueOffset=32
  objectref: 267 binaryoperator @23 L29 sig=D op=+ priority=4
    value1: 276 wideningconvert @20 L29 sig=D
      value: 267 binaryoperator @19 L29 sig=F op=+ priority=4
        value1: 275 convert @16 L29 sig=F
          value: 267 binaryoperator @15 L29 sig=J op=+ priority=4
            value1: 276 wideningconvert @12 L29 sig=J
              value: 267 binaryoperator @11 L29 sig=I op=+ priority=4
                value1: 267 binaryoperator @8 L29 sig=I op=+ priority=4
                  value1: 267 binaryoperator @6 L29 sig=I op=+ priority=4
                    value1: 21 iload @4 L29 index=1
                    value2: 21 iload @5 L29 index=2
                  value2: 21 iload @7 L29 index=3
                value2: 21 iload @9 L29 index=4
            value2: 268 load @13 L29 index=5 sig=J
        value2: 268 load @17 L29 index=7 sig=F
    value2: 268 load @21 L29 index=8 sig=D
[2]: 167 goto @24 L29 branch=9
[3]: 273 valuereturn @33 L29
  valueref: 276 wideningconvert @32 L29 sig=D
    value: 182 invokevirtual @29 L29 index=15
      objectref: 25 aload @27 L29 index=10
)",
     R"(iload @0
iload @4
iload @5
binaryoperator @6
iload @7
binaryoperator @8
iload @9
binaryoperator @11
load @13
binaryoperator @15
load @17
binaryoperator @19
load @21
binaryoperator @23
ternaryopstore @23
aload @27
invokevirtual @29
valuereturn @33
)"},
    {"arrays",
     R"([0]: 272 arraystore @4 L33 sig=I
  arrayref: 25 aload @0 L33 index=0
  indexref: 256 iconst @1 L33 value=0 sig=X
  valueref: 190 arraylength @3 L33
    arrayref: 25 aload @2 L33 index=0
[1]: 83 aastore @10 L34
  arrayref: 25 aload @5 L34 index=2
  indexref: 256 iconst @6 L34 value=1 sig=X
  valueref: 271 arrayload @9 L34
    arrayref: 25 aload @7 L34 index=2
    indexref: 256 iconst @8 L34 value=0 sig=X
[2]: 272 arraystore @23 L35 sig=B
  arrayref: 25 aload @11 L35 index=3
  indexref: 256 iconst @12 L35 value=0 sig=X
  valueref: 275 convert @22 L35 sig=B
    value: 267 binaryoperator @21 L35 sig=I op=+ priority=4
      value1: 271 arrayload @16 L35 sig=C
        arrayref: 25 aload @13 L35 index=4
        indexref: 256 iconst @15 L35 value=0 sig=X
      value2: 271 arrayload @20 L35 sig=S
        arrayref: 25 aload @17 L35 index=5
        indexref: 256 iconst @19 L35 value=0 sig=X
[3]: 273 valuereturn @40 L36
  valueref: 275 convert @39 L36 sig=I
    value: 267 binaryoperator @38 L36 sig=D op=+ priority=4
      value1: 276 wideningconvert @33 L36 sig=D
        value: 267 binaryoperator @32 L36 sig=F op=+ priority=4
          value1: 275 convert @27 L36 sig=F
            value: 271 arrayload @26 L36 sig=J
              arrayref: 25 aload @24 L36 index=1
              indexref: 256 iconst @25 L36 value=0 sig=X
          value2: 271 arrayload @31 L36 sig=F
            arrayref: 25 aload @28 L36 index=6
            indexref: 256 iconst @30 L36 value=0 sig=X
      value2: 271 arrayload @37 L36 sig=D
        arrayref: 25 aload @34 L36 index=7
        indexref: 256 iconst @36 L36 value=0 sig=X
)",
     R"(aload @0
aload @2
arraystore @4
aload @5
aload @7
arrayload @9
aastore @10
aload @11
aload @13
arrayload @16
aload @17
arrayload @20
binaryoperator @21
arraystore @23
aload @24
arrayload @26
aload @28
arrayload @31
binaryoperator @32
aload @34
arrayload @37
binaryoperator @38
valuereturn @40
)"},
    {"intOperators",
     R"([0]: 273 valuereturn @24 L40
  valueref: 267 binaryoperator @23 L40 op=| priority=10
    value1: 267 binaryoperator @18 L40 op=& priority=8
      value1: 267 binaryoperator @16 L40 sig=I op=>>> priority=5
        value1: 267 binaryoperator @14 L40 sig=I op=>> priority=5
          value1: 267 binaryoperator @12 L40 sig=I op=<< priority=5
            value1: 267 binaryoperator @10 L40 sig=I op=/ priority=3
              value1: 267 binaryoperator @6 L40 sig=I op=* priority=3
                value1: 267 binaryoperator @2 L40 sig=I op=+ priority=4
                  value1: 21 iload @0 L40 index=0
                  value2: 21 iload @1 L40 index=1
                value2: 267 binaryoperator @5 L40 sig=I op=- priority=4
                  value1: 21 iload @3 L40 index=0
                  value2: 21 iload @4 L40 index=1
              value2: 267 binaryoperator @9 L40 sig=I op=% priority=3
                value1: 21 iload @7 L40 index=0
                value2: 21 iload @8 L40 index=1
            value2: 256 iconst @11 L40 value=1 sig=X
          value2: 256 iconst @13 L40 value=2 sig=Y
        value2: 256 iconst @15 L40 value=3 sig=Y
      value2: 21 iload @17 L40 index=0
    value2: 267 binaryoperator @22 L40 op=^ priority=9
      value1: 21 iload @19 L40 index=1
      value2: 266 unaryoperator @21 L40 sig=I op=- priority=2
        value: 21 iload @20 L40 index=0
)",
     R"(iload @0
iload @1
binaryoperator @2
iload @3
iload @4
binaryoperator @5
binaryoperator @6
iload @7
iload @8
binaryoperator @9
binaryoperator @10
binaryoperator @12
binaryoperator @14
binaryoperator @16
iload @17
binaryoperator @18
iload @19
iload @20
binaryoperator @22
binaryoperator @23
valuereturn @24
)"},
    {"longOperators",
     R"([0]: 273 valuereturn @24 L44
  valueref: 267 binaryoperator @23 L44 sig=J op=| priority=10
    value1: 267 binaryoperator @18 L44 sig=J op=& priority=8
      value1: 267 binaryoperator @16 L44 sig=J op=>>> priority=5
        value1: 267 binaryoperator @14 L44 sig=J op=>> priority=5
          value1: 267 binaryoperator @12 L44 sig=J op=<< priority=5
            value1: 267 binaryoperator @10 L44 sig=J op=/ priority=3
              value1: 267 binaryoperator @6 L44 sig=J op=* priority=3
                value1: 267 binaryoperator @2 L44 sig=J op=+ priority=4
                  value1: 268 load @0 L44 index=0 sig=J
                  value2: 268 load @1 L44 index=2 sig=J
                value2: 267 binaryoperator @5 L44 sig=J op=- priority=4
                  value1: 268 load @3 L44 index=0 sig=J
                  value2: 268 load @4 L44 index=2 sig=J
              value2: 267 binaryoperator @9 L44 sig=J op=% priority=3
                value1: 268 load @7 L44 index=0 sig=J
                value2: 268 load @8 L44 index=2 sig=J
            value2: 256 iconst @11 L44 value=1 sig=X
          value2: 256 iconst @13 L44 value=2 sig=Y
        value2: 256 iconst @15 L44 value=3 sig=Y
      value2: 268 load @17 L44 index=0 sig=J
    value2: 267 binaryoperator @22 L44 sig=J op=^ priority=9
      value1: 268 load @19 L44 index=2 sig=J
      value2: 266 unaryoperator @21 L44 sig=J op=- priority=2
        value: 268 load @20 L44 index=0 sig=J
)",
     R"(load @0
load @1
binaryoperator @2
load @3
load @4
binaryoperator @5
binaryoperator @6
load @7
load @8
binaryoperator @9
binaryoperator @10
binaryoperator @12
binaryoperator @14
binaryoperator @16
load @17
binaryoperator @18
load @19
load @20
binaryoperator @22
binaryoperator @23
valuereturn @24
)"},
    {"floatingOperators",
     R"([0]: 273 valuereturn @31 L48
  valueref: 267 binaryoperator @30 L48 sig=D op=- priority=4
    value1: 267 binaryoperator @27 L48 sig=D op=- priority=4
      value1: 267 binaryoperator @23 L48 sig=D op=+ priority=4
        value1: 276 wideningconvert @11 L48 sig=D
          value: 267 binaryoperator @10 L48 sig=F op=/ priority=3
            value1: 267 binaryoperator @6 L48 sig=F op=* priority=3
              value1: 267 binaryoperator @2 L48 sig=F op=+ priority=4
                value1: 268 load @0 L48 index=0 sig=F
                value2: 268 load @1 L48 index=0 sig=F
              value2: 267 binaryoperator @5 L48 sig=F op=- priority=4
                value1: 268 load @3 L48 index=0 sig=F
                value2: 268 load @4 L48 index=0 sig=F
            value2: 267 binaryoperator @9 L48 sig=F op=% priority=3
              value1: 268 load @7 L48 index=0 sig=F
              value2: 268 load @8 L48 index=0 sig=F
        value2: 267 binaryoperator @22 L48 sig=D op=/ priority=3
          value1: 267 binaryoperator @18 L48 sig=D op=* priority=3
            value1: 267 binaryoperator @14 L48 sig=D op=+ priority=4
              value1: 268 load @12 L48 index=1 sig=D
              value2: 268 load @13 L48 index=1 sig=D
            value2: 267 binaryoperator @17 L48 sig=D op=- priority=4
              value1: 268 load @15 L48 index=1 sig=D
              value2: 268 load @16 L48 index=1 sig=D
          value2: 267 binaryoperator @21 L48 sig=D op=% priority=3
            value1: 268 load @19 L48 index=1 sig=D
            value2: 268 load @20 L48 index=1 sig=D
      value2: 276 wideningconvert @26 L48 sig=D
        value: 266 unaryoperator @25 L48 sig=F op=- priority=2
          value: 268 load @24 L48 index=0 sig=F
    value2: 266 unaryoperator @29 L48 sig=D op=- priority=2
      value: 268 load @28 L48 index=1 sig=D
)",
     R"(load @0
load @1
binaryoperator @2
load @3
load @4
binaryoperator @5
binaryoperator @6
load @7
load @8
binaryoperator @9
binaryoperator @10
load @12
load @13
binaryoperator @14
load @15
load @16
binaryoperator @17
binaryoperator @18
load @19
load @20
binaryoperator @21
binaryoperator @22
binaryoperator @23
load @24
binaryoperator @27
load @28
binaryoperator @30
valuereturn @31
)"},
    {"conversions",
     R"([0]: 273 valuereturn @27 L52
  valueref: 267 binaryoperator @26 L52 sig=I op=+ priority=4
    value1: 267 binaryoperator @21 L52 sig=I op=+ priority=4
      value1: 267 binaryoperator @17 L52 sig=I op=+ priority=4
        value1: 267 binaryoperator @13 L52 sig=I op=+ priority=4
          value1: 267 binaryoperator @10 L52 sig=I op=+ priority=4
            value1: 267 binaryoperator @7 L52 sig=I op=+ priority=4
              value1: 267 binaryoperator @4 L52 sig=I op=+ priority=4
                value1: 275 convert @1 L52 sig=B
                  value: 21 iload @0 L52 index=0
                value2: 275 convert @3 L52 sig=C
                  value: 21 iload @2 L52 index=0
              value2: 275 convert @6 L52 sig=S
                value: 21 iload @5 L52 index=0
            value2: 275 convert @9 L52 sig=I
              value: 268 load @8 L52 index=1 sig=J
          value2: 275 convert @12 L52 sig=I
            value: 268 load @11 L52 index=3 sig=F
        value2: 275 convert @16 L52 sig=I
          value: 268 load @14 L52 index=4 sig=D
      value2: 275 convert @20 L52 sig=I
        value: 275 convert @19 L52 sig=J
          value: 268 load @18 L52 index=3 sig=F
    value2: 275 convert @25 L52 sig=I
      value: 275 convert @24 L52 sig=F
        value: 268 load @22 L52 index=4 sig=D
)",
     R"(iload @0
iload @2
binaryoperator @4
iload @5
binaryoperator @7
load @8
binaryoperator @10
load @11
binaryoperator @13
load @14
binaryoperator @17
load @18
binaryoperator @21
load @22
binaryoperator @26
valuereturn @27
)"},
    {"comparisons",
     R"([0]: 260 if @3 L56 branch=23 cmp=6
  value: 267 binaryoperator @2 L56 sig=Z op=< priority=6
    value1: 268 load @0 L56 index=0 sig=J
    value2: 268 load @1 L56 index=2 sig=J
[1]: 260 if @11 L56 branch=15 cmp=5
  value: 267 binaryoperator @10 L56 sig=Z op=< priority=6
    value1: 268 load @6 L56 index=4 sig=F
    value2: 268 load @8 L56 index=5 sig=F
[2]: 260 if @19 L56 branch=7 cmp=2
  value: 267 binaryoperator @18 L56 sig=Z op=< priority=6
    value1: 268 load @14 L56 index=6 sig=D
    value2: 268 load @16 L56 index=8 sig=D
[3]: 280 ternaryopstore @22 L56 secondValueOffset=26
  objectref: 256 iconst @22 L56 value=1 sig=X
[4]: 167 goto @23 L56 branch=4
[5]: 273 valuereturn @27 L56
  valueref: 256 iconst @26 L56 value=0 sig=X
)",
     R"(load @0
load @1
binaryoperator @2
load @6
load @8
binaryoperator @10
load @14
load @16
binaryoperator @18
ternaryopstore @22
valuereturn @27
)"},
    {"storeIncrement",
     R"([0]: 272 arraystore @6 L60 sig=I
  arrayref: 25 aload @0 L60 index=0
  indexref: 278 postincrement @2 L60 count=1
    value: 21 iload @1 L60 index=1
  valueref: 21 iload @5 L60 index=2
[1]: 177 return @7 L61
)",
     R"(aload @0
iload @1
postincrement @2
iload @5
arraystore @6
)"},
    {"preIncrementArgument",
     R"([0]: 273 valuereturn @7 L64
  valueref: 184 invokestatic @4 L64 index=19
    args[0]: 277 preincrement @0 L64 count=1
      value: 21 iload @3 L64 index=0
)",
     R"(iload @3
preincrement @0
invokestatic @4
valuereturn @7
)"},
    {"bigIncrement",
     R"([0]: 132 iinc @0 L72 index=0 count=1000
[1]: 132 iinc @6 L73 index=0 count=-1
[2]: 273 valuereturn @10 L74
  valueref: 21 iload @9 L74 index=0
)",
     R"(iinc @0
iinc @6
iload @9
valuereturn @10
)"},
    {"chainedAssignment",
     R"([0]: 264 dupstore @1 L80
  objectref: 256 iconst @0 L80 value=5 sig=Y
[1]: 54 istore @2 L80 index=1
  valueref: 263 dupload @1 L80 store=@1
[2]: 54 istore @3 L80 index=0
  valueref: 263 dupload @1 L80 store=@1
[3]: 273 valuereturn @7 L81
  valueref: 267 binaryoperator @6 L81 sig=I op=+ priority=4
    value1: 21 iload @4 L81 index=0
    value2: 21 iload @5 L81 index=1
)",
     R"(istore @2
istore @3
iload @4
iload @5
binaryoperator @6
valuereturn @7
)"},
    {"fieldIncrement",
     R"([0]: 264 dupstore @1 L85
  objectref: 25 aload @0 L85 index=0
[1]: 181 putfield @7 L85 index=25
  objectref: 263 dupload @1 L85 store=@1
  valueref: 267 binaryoperator @6 L85 sig=I op=+ priority=4
    value1: 180 getfield @2 L85 index=25
      objectref: 263 dupload @1 L85 store=@1
    value2: 256 iconst @5 L85 value=1 sig=X
[2]: 177 return @10 L86
)",
     R"(aload @0
binaryoperator @6
putfield @7
)"},
    {"staticIncrement",
     R"([0]: 179 putstatic @5 L89 index=29
  valueref: 267 binaryoperator @4 L89 sig=J op=+ priority=4
    value1: 178 getstatic @0 L89 index=29
    value2: 257 lconst @3 L89 value=1
[1]: 177 return @8 L90
)",
     R"(binaryoperator @4
putstatic @5
)"},
    {"conditional",
     R"([0]: 260 if @1 L93 branch=7 cmp=0
  value: 21 iload @0 L93 index=0
[1]: 280 ternaryopstore @4 L93 secondValueOffset=8
  objectref: 256 iconst @4 L93 value=1 sig=X
[2]: 167 goto @5 L93 branch=4
[3]: 273 valuereturn @9 L93
  valueref: 256 iconst @8 L93 value=0 sig=X
)",
     R"(iload @0
ternaryopstore @4
valuereturn @9
)"},
    {"denseSwitch",
     R"([0]: 170 tableswitch @1 L97 default=36 low=1 high=3 offsets=[27,30,33]
  key: 21 iload @0 L97 index=0
[1]: 273 valuereturn @30 L98
  valueref: 16 bipush @28 L98 value=10 sig=Y
[2]: 273 valuereturn @33 L99
  valueref: 16 bipush @31 L99 value=20 sig=Y
[3]: 273 valuereturn @36 L100
  valueref: 16 bipush @34 L100 value=30 sig=Y
[4]: 273 valuereturn @38 L101
  valueref: 256 iconst @37 L101 value=0 sig=X
)",
     R"(iload @0
valuereturn @30
valuereturn @33
valuereturn @36
valuereturn @38
)"},
    {"sparseSwitch",
     R"([0]: 171 lookupswitch @1 L106 default=41 keys=[-100,7,100000] offsets=[35,37,39]
  key: 21 iload @0 L106 index=0
[1]: 273 valuereturn @37 L107
  valueref: 256 iconst @36 L107 value=1 sig=X
[2]: 273 valuereturn @39 L108
  valueref: 256 iconst @38 L108 value=2 sig=Y
[3]: 273 valuereturn @41 L109
  valueref: 256 iconst @40 L109 value=3 sig=Y
[4]: 273 valuereturn @43 L110
  valueref: 256 iconst @42 L110 value=0 sig=X
)",
     R"(iload @0
valuereturn @37
valuereturn @39
valuereturn @41
valuereturn @43
)"},
    {"tryCatchFinally",
     R"([0]: 54 istore @1 L115 index=1
  valueref: 256 iconst @0 L115 value=0 sig=X
[1]: 54 istore @5 L117 index=1
  valueref: 271 arrayload @4 L117 sig=I
    arrayref: 25 aload @2 L117 index=0
    indexref: 256 iconst @3 L117 value=0 sig=X
[2]: 132 iinc @6 L123 index=1 count=1
[3]: 167 goto @9 L124 branch=28
[4]: 58 astore @12 L118 index=2
  valueref: 270 exceptionload @12 L124 index=-1 signatureIndex=184
[5]: 54 istore @14 L119 index=1
  valueref: 256 iconst @13 L119 value=-1 sig=B
[6]: 132 iinc @15 L123 index=1 count=1
[7]: 167 goto @18 L124 branch=19
[8]: 58 astore @21 L120 index=2
  valueref: 270 exceptionload @21 L124 index=-1 signatureIndex=143
[9]: 54 istore @24 L121 index=1
  valueref: 16 bipush @22 L121 value=-2 sig=B
[10]: 132 iinc @25 L123 index=1 count=1
[11]: 167 goto @28 L124 branch=9
[12]: 58 astore @31 L123 index=3
  valueref: 270 exceptionload @31 L124 index=-1 signatureIndex=0
[13]: 132 iinc @32 L123 index=1 count=1
[14]: 191 athrow @36 L124
  value: 25 aload @35 L124 index=3
[15]: 273 valuereturn @38 L125
  valueref: 21 iload @37 L125 index=1
)",
     R"(istore @1
aload @2
arrayload @4
istore @5
iinc @6
exceptionload @12
astore @12
istore @14
iinc @15
exceptionload @21
astore @21
istore @24
iinc @25
exceptionload @31
astore @31
iinc @32
aload @35
iload @37
valuereturn @38
)"},
    {"multiArray",
     R"([0]: 273 valuereturn @7 L129
  valueref: 197 multianewarray @3 L129 index=39
    dimensions[0]: 21 iload @2 L129 index=2
    dimensions[1]: 21 iload @1 L129 index=1
    dimensions[2]: 21 iload @0 L129 index=0
)",
     R"(iload @0
iload @1
iload @2
multianewarray @3
valuereturn @7
)"},
    {"objectArray",
     R"([0]: 273 valuereturn @4 L133
  valueref: 189 anewarray @1 L133 index=41
    dimension: 21 iload @0 L133 index=0
)",
     R"(iload @0
anewarray @1
valuereturn @4
)"},
    {"callChain",
     R"([0]: 273 valuereturn @36 L137
  valueref: 182 invokevirtual @33 L137 index=73
    objectref: 182 invokevirtual @30 L137 index=69
      objectref: 182 invokevirtual @27 L137 index=65
        objectref: 182 invokevirtual @24 L137 index=62
          objectref: 182 invokevirtual @18 L137 index=57
            objectref: 182 invokevirtual @12 L137 index=54
              objectref: 182 invokevirtual @7 L137 index=51
                objectref: 182 invokevirtual @2 L137 index=43
                  objectref: 25 aload @0 L137 index=0
                  args[0]: 256 iconst @1 L137 value=1 sig=X
                args[0]: 18 ldc @5 L137 index=49
              args[0]: 16 bipush @10 L137 value=99 sig=Y
            args[0]: 20 ldc2_w @15 L137 index=8
          args[0]: 20 ldc2_w @21 L137 index=60
)",
     R"(aload @0
invokevirtual @2
invokevirtual @7
invokevirtual @12
invokevirtual @18
invokevirtual @24
invokevirtual @27
invokevirtual @30
invokevirtual @33
valuereturn @36
)"},
    {"conditions",
     R"([0]: 262 ifxnull @1 L141 branch=6 cmp=7
  value: 25 aload @0 L141 index=0
[1]: 132 iinc @4 L141 index=1 count=1
[2]: 262 ifxnull @8 L142 branch=6 cmp=0
  value: 25 aload @7 L142 index=0
[3]: 132 iinc @11 L142 index=2 count=1
[4]: 261 ifcmp @16 L143 branch=6 cmp=7
  value1: 21 iload @14 L143 index=1
  value2: 21 iload @15 L143 index=2
[5]: 132 iinc @19 L143 index=1 count=-1
[6]: 260 if @23 L144 branch=6 cmp=6
  value: 21 iload @22 L144 index=1
[7]: 132 iinc @26 L144 index=2 count=-1
[8]: 177 return @29 L145
)",
     R"(aload @0
iinc @4
aload @7
iinc @11
iload @14
iload @15
ifcmp @16
iinc @19
iload @22
iinc @26
)"},
    {"types",
     R"([0]: 260 if @4 L148 branch=8 cmp=0
  value: 193 instanceof @1 L148 index=41
    objectref: 25 aload @0 L148 index=0
[1]: 273 valuereturn @11 L148
  valueref: 192 checkcast @8 L148 index=41
    objectref: 25 aload @7 L148 index=0
[2]: 264 dupstore @13 L149
  objectref: 25 aload @12 L149 index=0
[3]: 58 astore @14 L149 index=1
  valueref: 263 dupload @13 L149 store=@13
[4]: 194 monitorenter @15 L149
  objectref: 263 dupload @13 L149 store=@13
[5]: 264 dupstore @19 L150
  objectref: 187 new @16 L150 index=76
[6]: 183 invokespecial @20 L150 index=78
  objectref: 263 dupload @19 L150 store=@19
[7]: 191 athrow @23 L150
  value: 263 dupload @19 L150 store=@19
[8]: 58 astore @24 L151 index=2
  valueref: 270 exceptionload @24 L150 index=-1 signatureIndex=0
[9]: 195 monitorexit @26 L151
  objectref: 25 aload @25 L151 index=1
[10]: 191 athrow @28 L151
  value: 25 aload @27 L151 index=2
)",
     R"(aload @0
aload @7
valuereturn @11
aload @12
astore @14
monitorenter @15
new @16
invokespecial @20
exceptionload @24
astore @24
aload @25
monitorexit @26
aload @27
)"},
    {"dupWide",
     R"([0]: 264 dupstore @3 L155
  objectref: 268 load @2 L155 index=1 sig=J
[1]: 272 arraystore @4 L155 sig=J
  arrayref: 25 aload @0 L155 index=0
  indexref: 256 iconst @1 L155 value=0 sig=X
  valueref: 263 dupload @3 L155 store=@3
[2]: 273 valuereturn @5 L155
  valueref: 263 dupload @3 L155 store=@3
)",
     R"(aload @0
load @2
arraystore @4
valuereturn @5
)"},
    {"longArrayIncrement",
     R"([0]: 264 dupstore @2 L159
  objectref: 21 iload @1 L159 index=1
[1]: 264 dupstore @2 L159
  objectref: 25 aload @0 L159 index=0
[2]: 272 arraystore @6 L159 sig=J
  arrayref: 263 dupload @2 L159 store=@2
  indexref: 263 dupload @2 L159 store=@2
  valueref: 267 binaryoperator @5 L159 sig=J op=+ priority=4
    value1: 271 arrayload @3 L159 sig=J
      arrayref: 263 dupload @2 L159 store=@2
      indexref: 263 dupload @2 L159 store=@2
    value2: 257 lconst @4 L159 value=1
[3]: 273 valuereturn @8 L160
  valueref: 25 aload @7 L160 index=0
)",
     R"(aload @0
iload @1
arrayload @3
binaryoperator @5
arraystore @6
aload @7
valuereturn @8
)"},
};

// Builds every method of the debug-compiled Builder class and checks it against the table above.
// Branch fields in the goldens are offsets relative to the instruction. In conditional, "if @1
// branch=7" targets 8, where "iconst @8 value=0" is the second ternary value, and "goto @5
// branch=4" reaches the return at 9.
TEST(BuilderFixtureTest, BuilderClassTrees)
{
    // In denseSwitch, "tableswitch @1" with offsets 27, 30 and 33 lands at 28, 31 and 34, the
    // three bipush instructions, and default 36 lands at 37. In sparseSwitch, offsets 35, 37 and
    // 39 give 36, 38 and 40, and default 41 gives 42.
    ExpectGoldenTrees("g", "Builder", builderGoldens);
}

// Reuses the same golden table for the "nog" build of Builder, so any difference between the two
// compiled forms has to disappear in the dumps, apart from the descriptor indexes that
// WithoutAddedIndexes masks.
TEST(BuilderFixtureTest, DebugInformationDoesNotChangeTheTrees)
{
    // Without -g the class has no local-variable tables; the dup family's
    // type tests then see fewer types, but none of these methods depends on
    // them.
    for (const Golden& g : builderGoldens) {
        // Labels failures with the method name, as in ExpectGoldenTrees, because this loop repeats
        // that helper's checks inline.
        SCOPED_TRACE(g.method);
        // The "nog" variant is asked for the same class and method names as the "g" build, so
        // every method listed in builderGoldens has to exist in both forms.
        std::unique_ptr<BuiltMethod> built = BuildFixture("nog", "Builder", g.method);
        // Inside a TEST body this ASSERT ends the whole test, so a build failure skips the
        // remaining methods.
        ASSERT_NE(nullptr, built->method);
        // The error flag must stay zero even without local-variable tables.
        EXPECT_EQ(0, built->method->containsError);
        // Both sides are masked because the expected text holds the "g" pool's indexes:
        // tryCatchFinally's 184 and 143 become "#" on each side. Line numbers and every unmasked
        // pool index, such as "ldc @11 index=7", must still agree between the variants.
        EXPECT_EQ(WithoutAddedIndexes(g.statements), WithoutAddedIndexes(built->Statements()));
        // Compared without masking, since list lines carry only a name and an offset, and offsets
        // do not change when debug tables are dropped.
        EXPECT_EQ(g.all, built->All());
    }
}

// The handlers in tryCatchFinally must load their exception with the caught type stored as a
// descriptor string in the class's pool, and the method's exception table must be ordered by
// handler offset.
TEST(BuilderFixtureTest, CatchTypesBecomeDescriptorsInThePool)
{
    // Built from the "g" variant, where the descriptor indexes match the golden's signatureIndex
    // values.
    std::unique_ptr<BuiltMethod> built = BuildFixture("g", "Builder", "tryCatchFinally");
    // Reference to the class file's own pool, so the lookups below see the entries the builder
    // appended.
    ConstantPool& pool = built->classFile->constants;
    // Collected in list order; for this method that is the handlers at offsets 12, 21 and 31,
    // matching the order of the expected vector.
    std::vector<wxString> caught;
    // Walks the all-instructions list rather than the trees. Each exception load appears there
    // exactly once, while in the tree it is nested under an astore.
    for (unsigned int i = 0; i < built->allInstructions.count; i++) {
        Instruction* node = built->allInstructions.items[i];
        // Only exception loads matter here; every other node is skipped.
        if (node->opcode != Opcodes::EXCEPTIONLOAD)
            continue;
        // The opcode test above is what makes this downcast to ExceptionLoad valid.
        ExceptionLoad* load = As<ExceptionLoad>(node);
        // The index is unsigned, so the dump's "index=-1" is compared as the all-ones value that
        // the cast of -1 produces.
        EXPECT_EQ(static_cast<unsigned int>(-1), load->index);
        // The signatureIndex is resolved to its UTF-8 text. For the finally handler the golden
        // shows signatureIndex=0, and the test expects an empty wxString for it.
        caught.push_back(pool.GetConstantUtf8(load->signatureIndex));
    }
    // The multi-catch handler shows its first type in table order; the
    // finally handler catches everything.
    std::vector<wxString> expected = {wxT("Ljava/lang/ArrayIndexOutOfBoundsException;"),
                                      wxT("Ljava/lang/RuntimeException;"), wxT("")};
    // Vector equality checks both count and order, so an extra or missing exception load, or a
    // different handler order, fails.
    EXPECT_EQ(expected, caught);
    // The exception table stays sorted by handler offset.
    PtrArray<CodeException>* table = built->method->codeExceptions;
    ASSERT_NE(nullptr, table);
    // Starting at 1 compares each adjacent pair, so an empty or one-entry table passes. EXPECT_LE
    // lets two entries share a handler offset, as the two table entries of a multi-catch handler
    // do.
    for (unsigned int i = 1; i < table->size; i++)
        EXPECT_LE(table->items[i - 1]->handlerPc, table->items[i]->handlerPc);
}

// Exercises locals above slot 255, which need the wide prefix. In the expected text, "iinc @549"
// is followed by "iinc @555", a six-byte wide iinc. "load @527" is followed by "store @531", a
// four-byte wide lload.
TEST(BuilderFixtureTest, ManyLocalsUseWideInstructions)
{
    // Builds method many of the ManyLocals fixture from the "g" variant.
    std::unique_ptr<BuiltMethod> built = BuildFixture("g", "ManyLocals", "many");
    // There is no ASSERT on built->method here, so the checks that follow rely on the build
    // producing a method.
    EXPECT_EQ(0, built->method->containsError);
    // Reads the method's statement list directly instead of Statements(), so each statement can be
    // dumped without the "[n]: " prefix.
    PtrList<Instruction>& statements = built->method->statements;
    // Fixing the count at 138 makes the slice below exactly the last ten statements. If the count
    // is wrong, the ASSERT stops the test before any item is indexed.
    ASSERT_EQ(138u, statements.count);
    std::string tail;
    // Indexes 128 through 137 give the ten statements, matching the ten top-level entries in the
    // expected text.
    for (unsigned int i = 128; i < statements.count; i++)
        tail += InstructionDumper::Dump(statements.items[i]);
    // Slot numbers advance by the width of each value. A long at 257 takes 257 and 258, the next
    // long starts at 259, the int sits at 261, then a long at 262, a double at 264 and a reference
    // at 266. Reading any index above 255 correctly means the two-byte wide operand was decoded.
    EXPECT_EQ(R"(269 store @512 L17 index=257 sig=J
  valueref: 276 wideningconvert @511 L17 sig=J
    value: 21 iload @510 L17 index=0
269 store @518 L17 index=259 sig=J
  valueref: 276 wideningconvert @517 L17 sig=J
    value: 21 iload @516 L17 index=0
54 istore @523 L18 index=261
  valueref: 21 iload @522 L18 index=0
269 store @531 L19 index=262 sig=J
  valueref: 268 load @527 L19 index=259 sig=J
269 store @540 L20 index=264 sig=D
  valueref: 276 wideningconvert @539 L20 sig=D
    value: 21 iload @535 L20 index=261
58 astore @545 L21 index=266
  valueref: 1 aconst_null @544 L21
132 iinc @549 L22 index=261 count=1000
132 iinc @555 L23 index=261 count=1
58 astore @563 L24 index=266
  valueref: 18 ldc @561 L24 index=7
273 valuereturn @591 L25
  valueref: 267 binaryoperator @590 L25 sig=I op=+ priority=4
    value1: 267 binaryoperator @582 L25 sig=I op=+ priority=4
      value1: 267 binaryoperator @576 L25 sig=I op=+ priority=4
        value1: 21 iload @567 L25 index=261
        value2: 275 convert @575 L25 sig=I
          value: 268 load @571 L25 index=262 sig=J
      value2: 275 convert @581 L25 sig=I
        value: 268 load @577 L25 index=264 sig=D
    value2: 182 invokevirtual @587 L25 index=9
      objectref: 25 aload @583 L25 index=266
)",
              tail);
    // The wide loads and stores of the high slots are in the list too.
    std::string all = built->All();
    // The trailing newline fixes where the offset ends, so "@512" cannot match a longer offset
    // such as "@5120" in another line.
    EXPECT_NE(std::string::npos, all.find("store @512\n"));
    // The wide iload of slot 261 that feeds the widening convert to double must be in the list as
    // well as the tree.
    EXPECT_NE(std::string::npos, all.find("iload @535\n"));
    // A wide iinc is a statement by itself and still has to appear in the list at its own offset.
    EXPECT_NE(std::string::npos, all.find("iinc @549\n"));
    // The wide aload of slot 266, the receiver of the final invokevirtual call, must be listed
    // too.
    EXPECT_NE(std::string::npos, all.find("aload @583\n"));
}

// The goldens for the jasmin-assembled JsrCode class, whose dumps show L0 throughout. In sub, "jsr
// @1 branch=4" enters the subroutine at 5, and its astore stores the return address. In
// handlerIsSubroutine, "jsr @2 branch=4" also reaches 6. In wideJumps, "goto @1 branch=5" lands on
// the return at 6.
const Golden jasminGoldens[] = {
    // jsr pushes nothing; the subroutine entry gets the return address.
    {"sub",
     R"([0]: 168 jsr @1 L0 branch=4
[1]: 273 valuereturn @4 L0
  valueref: 21 iload @0 L0 index=0
[2]: 58 astore @5 L0 index=2
  valueref: 279 returnaddressload @5 L0
[3]: 132 iinc @6 L0 index=0 count=1
[4]: 169 ret @9 L0 index=2
)",
     R"(iload @0
valuereturn @4
astore @5
iinc @6
)"},
    // Handler and subroutine entry at 6: the exception first, the return
    // address on top of it.
    {"handlerIsSubroutine",
     R"([0]: 87 pop @1 L0
  objectref: 1 aconst_null @0 L0
[1]: 168 jsr @2 L0 branch=4
[2]: 177 return @5 L0
[3]: 58 astore @6 L0 index=1
  valueref: 279 returnaddressload @6 L0
[4]: 58 astore @7 L0 index=2
  valueref: 270 exceptionload @6 L0 index=-1 signatureIndex=43
[5]: 177 return @8 L0
)",
     R"(exceptionload @6
astore @6
astore @7
)"},
    {"wideJumps",
     R"([0]: 167 goto @1 L0 branch=5
[1]: 273 valuereturn @6 L0
  valueref: 21 iload @0 L0 index=0
)",
     R"(iload @0
valuereturn @6
)"},
};

// Checks jsr/ret subroutines, a handler that is also a subroutine entry, and a wide goto, none of
// which the javac 8 fixture above produces.
TEST(BuilderFixtureTest, JasminSubroutinesAndWideJumps)
{
    // Uses the same helper as the javac fixture, so the same rules apply: no error flag and
    // nothing left unattached.
    ExpectGoldenTrees("jasmin", "JsrCode", jasminGoldens);
}

} // namespace
