// Generic types in compiled programs (javac with and without -g, ecj): the
// casts a value of an erased type needs where it meets a generic target, the
// locals the LocalVariableTypeTable (or the Signatures of their values) type,
// and generic varargs. The round trip recompiles the whole programs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"

namespace {

std::string Decompiled(const std::string& set, const std::string& variant, const std::string& path)
{
    CommandRun run = RunCommand(std::string(ZQ_BINARY_DIR) + "/zqdecompile --line-numbers off --metadata off '" +
                                FixtureDirectory(set, variant) + "' '" + path + "' 2>/dev/null");
    EXPECT_EQ(run.status, 0) << variant << " " << path;
    return run.output;
}

// The rule: a value whose written type does not go into the target gets a
// cast to the target's generic type. A type variable, or an array of a type
// variable or of a parameterised type, takes no erased value: cast. A
// parameterised type (wildcards included) takes a raw value by unchecked
// conversion: javac's cast to the erasure stays as it is. A value already of
// the target's type is never cast.
TEST(GenericsFixturesTest, CastsToEachTargetOfEachGenericType)
{
    struct Kind {
        const char* suffix;
        // The cast the value is written with.
        const char* cast;
    };
    const Kind kinds[] = {
        {"T", "(T)"}, {"L", "(List)"}, {"A", "(T[])"}, {"B", "(List<String>[])"}, {"W", "(List)"},
    };
    for (const char* variant : {"g", "nog", "ecj"}) {
        std::string text = Decompiled("generics", variant, "GenericTargets.class");
        std::string o = std::string(variant) == "g" ? "o" : "paramObject";
        for (const Kind& kind : kinds) {
            std::string k = kind.suffix;
            std::string value = std::string(kind.cast) + o;
            const std::string rows[] = {
                "return " + value + ";\n",                   // return
                "take" + k + "(" + value + ");\n",           // argument
                "this.f" + k + " = (" + value + ");\n",      // field
                "this.a" + k + "[0] = (" + value + ");\n",   // array element
            };
            for (const std::string& row : rows)
                EXPECT_NE(text.find(row), std::string::npos) << variant << ": " << row;
        }
        // Values of the target's own type.
        bool g = std::string(variant) == "g";
        EXPECT_NE(text.find(g ? "this.fT = v;\n" : "this.fT = paramT;\n"), std::string::npos) << variant;
        EXPECT_NE(text.find(g ? "this.fB = v;\n" : "this.fB = paramArrayOfList;\n"), std::string::npos) << variant;
        // A Throwable thrown where the method throws a type variable.
        std::string thrown = std::string(variant) == "g" ? "t" : "paramThrowable";
        EXPECT_NE(text.find("throw ((X)" + thrown + ");\n"), std::string::npos) << variant;
    }
    // The local: with -g declared with its generic type, the value cast to
    // it; without, an erased local whose value is cast where it is stored.
    std::string named = Decompiled("generics", "g", "GenericTargets.class");
    for (const char* line : {"T v = (T)o;\n", "List<String> v = (List)o;\n", "T[] v = (T[])o;\n",
                             "List<String>[] v = (List<String>[])o;\n", "List<? extends T> v = (List)o;\n"})
        EXPECT_NE(named.find(line), std::string::npos) << line;
    // Another parameterised type goes through the raw type; javac's cast of
    // a generic call's result to a variable's bound is written with the
    // variable, which the receiver List<N> takes.
    for (const char* line : {"Iterator<T> t = (Iterator)it;\n", "out.add((N)c.cast(o));\n"})
        EXPECT_NE(named.find(line), std::string::npos) << line;
    std::string unnamed = Decompiled("generics", "nog", "GenericTargets.class");
    EXPECT_NE(unnamed.find("localArrayList.add((N)paramClass.cast(paramObject));\n"), std::string::npos);
    for (const char* line : {"this.fT = ((T)localObject);\n", "this.fA = ((T[])arrayOfObject);\n",
                             "this.fB = ((List<String>[])arrayOfList);\n", "this.fL = localList;\n"})
        EXPECT_NE(unnamed.find(line), std::string::npos) << line;
}

// The rule over sources of a generic type: a value of another type variable
// (or an array of it), the class's own parameterised type returned as its
// self type, an element of an array of a type variable read from a call whose
// result javac checked against the bound: each is cast to the target's type,
// which a cast reaches from any of them. A wildcard-parameterised value
// passed to super(...) of a constructor outside the request, whose generic
// parameter is unknown, goes through the raw type of its descriptor. A value
// of the target's own type is not cast.
TEST(GenericsFixturesTest, CastsFromEachGenericSource)
{
    for (const char* variant : {"g", "nog", "ecj"}) {
        bool g = std::string(variant) == "g";
        std::string text = Decompiled("generics", variant, "GenericSources.class");
        std::string e = g ? "e" : "paramE";
        const std::string rows[] = {
            "return (T)" + e + ";\n",                                      // return
            "takeT((T)" + e + ");\n",                                      // argument
            "this.fT = ((T)" + e + ");\n",                                 // field
            "this.aT[0] = ((T)" + e + ");\n",                              // array element
            "this.fA = ((T[])" + std::string(g ? "e" : "paramArrayOfE") + ");\n",  // array of a variable
            "return (B)this;\n",                                           // own type as self type
            "this.aN[0][0] = ((N)" + std::string(g ? "values" : "paramList") + ".get(0));\n",
            "super((Collection)" + std::string(g ? "items" : "paramCollection") + ");\n",
            "super((Collection)" + std::string(g ? "items" : "paramList") + ");\n",
            "return " + e + ";\n",                                         // same type: no cast
        };
        for (const std::string& row : rows)
            EXPECT_NE(text.find(row), std::string::npos) << variant << ": " << row;
        // The local: with -g declared T and its value cast; without, the
        // local takes the value's type and is cast where it is stored.
        EXPECT_NE(text.find(g ? "T v = (T)e;\n" : "this.fT = ((T)localE);\n"), std::string::npos) << variant;
    }
}

// The rule over values of a plain class type, which never go to a type
// variable or to a Class of one by themselves: a creation sent to each kind
// of target, a constant of the bound passed to a generic class's member
// that takes the variable, a class literal returned or stored as a Class of
// a variable, the result of a generic call that a raw value makes unchecked
// (its result erased) or that a wildcard fixes to a capture. Each is cast to
// the target's type; the raw value itself stays as it is.
TEST(GenericsFixturesTest, CastsFromPlainSources)
{
    for (const char* variant : {"g", "nog", "ecj"}) {
        bool g = std::string(variant) == "g";
        std::string text = Decompiled("generics", variant, "PlainSources.class");
        std::string s = g ? "s" : "paramString";
        const std::string rows[] = {
            "return (Q)new StringBuilder(" + s + ");\n",                   // return
            "takeQ((Q)new StringBuilder(" + s + "));\n",                   // argument
            "this.fQ = ((Q)new StringBuilder(" + s + "));\n",              // field
            "this.aQ[0] = ((Q)new StringBuilder(" + s + "));\n",           // array element
            "this.holder.put((Q)EMPTY);\n",                                // member of Holder<Q>
            "return (Class<T>)Object[].class;\n",                          // class literal returned
            "this.fC = ((Class<T>)String[].class);\n",                     // class literal stored
            "return (T)first((List)" + std::string(g ? "o" : "paramObject") + ");\n",  // unchecked call
            "return (T)first(" + std::string(g ? "values" : "paramList") + ");\n",     // capture
            "this.fQ = " + std::string(g ? "v" : "paramQ") + ";\n",        // same type: no cast
        };
        for (const std::string& row : rows)
            EXPECT_NE(text.find(row), std::string::npos) << variant << ": " << row;
    }
}

// The rule over values of another parameterisation of the target's type:
// a shared instance of a subclass of other type arguments, an array of
// wildcard types, an enum implementing the target's interface with other
// arguments, `this` of a class extending another parameterisation. Where no
// pair of arguments is provably distinct the cast has the target's generic
// type; else (List<?> against List<T>) the raw type, also at an argument of
// a call whose result has no generic type. A raw value and one of the
// target's own type are not cast. Besides: a field of a type variable
// assigned inside a condition, the array a for-each over a variable's
// elements reads, a variable bounded by another variable.
TEST(GenericsFixturesTest, CastsFromOtherParameterisations)
{
    for (const char* variant : {"g", "nog", "ecj"}) {
        std::string text = Decompiled("generics", variant, "GenericSubtypes.class");
        const std::string opt = "(GenericSubtypes.Opt<T>)GenericSubtypes.Absent.INSTANCE";
        const std::string none = "(GenericSubtypes.Opt<T>[])GenericSubtypes.Absent.NONE";
        const std::string source = "(GenericSubtypes.Source)GenericSubtypes.ListSource.INSTANCE";
        const std::string rows[] = {
            "return " + opt + ";\n",                          // return
            "takeO(" + opt + ");\n",                          // argument
            "this.fO = (" + opt + ");\n",                     // field
            "this.aO[0] = (" + opt + ");\n",                  // array element
            "return " + none + ";\n",                         // array of wildcard types
            "this.aO = (" + none + ");\n",
            "return " + source + ";\n",                       // provably distinct: raw
            "takeS(" + source + ");\n",
            "this.fS = (" + source + ");\n",
            "return (GenericSubtypes.Opt<Y>)this;\n",         // this
            "return new GenericSubtypes.Absent();\n",         // raw: no cast
            "return (U)this.values.get(",                     // variable bounded by a variable
            "return (this.fT = (T)this.items.get(",           // assignment inside an expression
            // A subclass under a wildcard: its capture is the parent's argument.
            "return (GenericSubtypes.Opt<T>)GenericSubtypes.Absent.SOME;\n",
            "takeO((GenericSubtypes.Opt<T>)GenericSubtypes.Absent.SOME);\n",
            "this.fO = ((GenericSubtypes.Opt<T>)GenericSubtypes.Absent.SOME);\n",
            "this.aO[0] = ((GenericSubtypes.Opt<T>)GenericSubtypes.Absent.SOME);\n",
            "return GenericSubtypes.Absent.SOME;\n",         // a wildcard target holds it
            "return GenericSubtypes.Absent.TEXT;\n",
        };
        for (const std::string& row : rows)
            EXPECT_NE(text.find(row), std::string::npos) << variant << ": " << row;
        EXPECT_EQ(text.find("(GenericSubtypes.Opt<T>)new"), std::string::npos) << variant;
    }
    // The local: declared with its generic type and its value cast; the
    // for-each over the array of the loop variable's type.
    std::string named = Decompiled("generics", "g", "GenericSubtypes.class");
    for (const char* line : {"GenericSubtypes.Opt<T> v = (GenericSubtypes.Opt<T>)GenericSubtypes.Absent.INSTANCE;\n",
                             "for (E e : (E[])type.getEnumConstants())"})
        EXPECT_NE(named.find(line), std::string::npos) << line;
}

// A value of a member of a class outside the request (not the platform's),
// whose generic type is not known, going to a parameterised target that
// names a type variable: cast to its raw class (a store, a return, each
// value of a conditional, an argument of a generic method whose result the
// cast leaves as it is). A static call given a value of a variable in
// scope, or nothing, is taken as a generic method inferring it. A platform call and a member read on a receiver of
// a named parameterisation are taken as typed; an argument of a method with
// another overload of as many parameters is cast when every value has its
// parameter's erasure (no other overload becomes more specific).
TEST(GenericsFixturesTest, CastsValuesOfUnknownGenericTypes)
{
    for (const char* variant : {"g", "nog", "ecj"}) {
        std::string text = Decompiled("generics", variant, "GenericOutside.class");
        bool g = std::string(variant) == "g";
        const std::string rows[] = {
            "return (OutsideBox)Elsewhere.boxOf(null);\n",
            "this.fC = ((Class)Elsewhere.typeOf(\"s\"));\n",
            "this.fB = ((OutsideBox)Elsewhere.EMPTY);\n",
            g ? "OutsideBox<T> v = (OutsideBox)e.held();\n" : "OutsideBox localOutsideBox = paramElsewhere.held();\n",
            std::string("return ") + (g ? "c" : "paramBoolean") +
                " ? (OutsideBox)Elsewhere.boxOf(null) : (OutsideBox)Elsewhere.EMPTY;\n",
            g ? "accept((OutsideBox)Elsewhere.boxOf(o), o);\n" : "accept((OutsideBox)Elsewhere.boxOf(",
            "return Collections.emptyList();\n",
            g ? "return Elsewhere.make(t);\n" : "return Elsewhere.make(paramT);\n",
            "return Elsewhere.empty();\n",
            g ? "offer((OutsideBox)Elsewhere.boxOf(o), o);\n" : "offer((OutsideBox)Elsewhere.boxOf(",
        };
        for (const std::string& row : rows)
            EXPECT_NE(text.find(row), std::string::npos) << variant << ": " << row;
        // javac's own check of the element is written with its generic type.
        EXPECT_NE(text.find(g ? "return (OutsideBox<T>)b.get();\n" : "return (OutsideBox<T>)paramOutsideBox.get();\n"),
                  std::string::npos)
            << variant;
    }
}

// The type arguments of a generic call at the bottom of a call chain, from
// the type of what receives the chain's result; where that type does not
// give each of them (a wildcard) or the call's Signature is unknown (another
// class), a call without arguments that may be generic starts a chain cast
// to its raw class. No cast where every parameterisation fits the target, or
// where the bottom call is not generic or has arguments.
TEST(GenericsFixturesTest, ChainTypeArguments)
{
    for (const char* variant : {"g", "nog", "ecj"}) {
        std::string text = Decompiled("generics", variant, "ChainTargets.class");
        for (const char* line :
             {"return ChainTargets.<String, Integer>box().with(\"s\").swap();\n", "return box();\n",
              "return (ChainTargets.Box)box().with(\"w\");\n", "return (String)box().with(\"p\").first();\n",
              "return (Iterator)Collections.emptyList().iterator();\n", "return box().with(\"u\");\n",
              "return fixed().with(\"f\");\n", "return ChainTargets.<String>keyed(\"k\").with(\"k\");\n"})
            EXPECT_NE(text.find(line), std::string::npos) << variant << ": " << line;
    }
}

TEST(GenericsFixturesTest, LocalsAndVarargs)
{
    struct Row {
        const char* path;
        std::vector<const char*> all;
        // javac -g only (the LocalVariableTypeTable), then the two others.
        std::vector<const char*> named;
        std::vector<const char*> unnamed;
    };
    const Row rows[] = {
        {"GenericLocals.class",
         {},
         {"List<GenericLocals.Option> optList = options(names);\n", "for (GenericLocals.Option option : optList)",
          "for (Map.Entry<K, V> e : this.map.entrySet())", "K key = (K)e.getKey();\n", "V result = null;\n",
          "T result = (T)items.get(i % items.size());\n", "Map<String, Integer> counts = new HashMap();\n"},
         // A call of a class outside the request has an unknown generic
         // type: its value is cast (K)e.getKey() above. Without -g, a local
         // is typed from the Signature of the method whose result it holds.
         {"List<GenericLocals.Option> localList = options(paramArrayOfString);\n"}},
        {"GenericVarargs.class",
         {"construct(Comparator.naturalOrder(), 2, ", "count(", "listOf(new Object[0])"},
         {"return listOf(a, b);\n", "count(a) + count(a, b) * 10"},
         {"return listOf(paramT1, paramT2);\n", "count(paramT1) + count(paramT1, paramT2) * 10"}},
        // Without -g: the element of a nested array loop (its value read
        // from a slot typed later), the element of a List<A>, and a local
        // whose stores are null or an element of type T.
        {"ForEachElements.class",
         {},
         {"for (char[] row : grid)", "for (A a : in)", "T best = null;\n", "return best;\n"},
         {"for (char[] arrayOfChar", "for (A localObject : paramList)", "T localComparable1 = null;\n",
          "return localComparable1;\n"}},
        // An Integer[] that takes a String was declared wider.
        {"WiderArrays.class",
         {},
         {"Object[] objs = new Integer[2];\n", "Object[] names = new String[n];\n"},
         {"Object[] arrayOfObject = new Integer[2];\n", "Object[] arrayOfObject = new String[paramInt];\n"}},
    };
    for (const char* variant : {"g", "nog", "ecj"}) {
        bool named = std::string(variant) == "g";
        for (const Row& row : rows) {
            std::string text = Decompiled("genericprograms", variant, row.path);
            std::vector<const char*> expected = row.all;
            const std::vector<const char*>& more = named ? row.named : row.unnamed;
            expected.insert(expected.end(), more.begin(), more.end());
            for (const char* line : expected)
                EXPECT_NE(text.find(line), std::string::npos) << variant << " " << row.path << ": " << line;
        }
    }
}

} // namespace

// javac's check of a call's erased result (Object, an unbounded variable of
// the callee) against the bound of this class's variable gives the value back
// the variable where the raw bound does not do: an argument of a method
// outside the class or inherited, a receiver whose call returns the
// variable, a local, an array made in place for T..., a field of the
// enclosing instance. A field read on a local of the class's generic type
// has the field's generic type, and javac's check against the class's own
// erasure is written with its parameterised type. Where two variables have
// the bound, the receiver's type argument (BoundCell<U>) names the one the
// parameter takes.
TEST(GenericsFixturesTest, ChecksAgainstTheBoundGiveBackTheVariable)
{
    for (const char* variant : {"g", "nog", "ecj"}) {
        bool g = std::string(variant) == "g";
        std::string text = Decompiled("generics", variant, "BoundChecks.class");
        std::string a = g ? "a" : "paramT1";
        std::string b = g ? "b" : "paramT2";
        std::string c = g ? "c" : "paramT3";
        const std::string rows[] = {
            "this.cell.set((T)this.source.one());\n",                                // argument outside
            "setStep((T)" + a + ".add(" + b + "));\n",                               // inherited
            "return (T)" + a + ".add((T)((T)" + b + ".add(" + c + ")).twice());\n",  // receiver
            std::string(g ? "T x = (T)a.twice();\n" : "T localBoundElem = (T)paramT.twice();\n"),  // local
            "all((T[])new BoundElem[] { " + a + ", " + b + " });\n",                  // array for T...
            std::string(g ? "T x = o.first;\n" : "T localBoundElem = paramBoundChecks.first;\n"),  // field of a local
            std::string(g ? "return o.first;\n" : "return paramBoundChecks.first;\n"),
            "return dot((BoundChecks<T>)" + std::string(g ? "o" : "paramObject") + ");\n",  // own parameterised type
            "BoundChecks.this.items = ((T[])Arrays.copyOf(BoundChecks.this.items, 1));\n",  // enclosing field
            "BoundChecks.this.first = ((T)BoundChecks.this.source.one());\n",
            ".set((U)" + std::string(g ? "s" : "paramBoundSource") + ".one());\n",  // two variables
        };
        for (const std::string& row : rows)
            EXPECT_NE(text.find(row), std::string::npos) << variant << ": " << row;
    }
}
