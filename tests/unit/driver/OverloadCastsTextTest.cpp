// Casts that compile to no instruction but choose the overload a call
// resolves to, through the whole request: one row per case of the rule (a
// primitive of another type, a box, null, an Object parameter given a more
// specific type, the values of a ?:), with the calls that must stay bare;
// and the boolean conditional expressions written with true and false.
// Each row: a text the method's line holds, or (with '!') one it must not.
#include <string>

#include <gtest/gtest.h>

#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"

namespace {

std::string Decompiled(const std::string& topic, const std::string& variant, const std::string& path)
{
    CommandRun run = RunCommand(std::string(ZQ_BINARY_DIR) + "/zqdecompile --line-numbers off --metadata off '" +
                                FixtureDirectory(topic, variant) + "' '" + path + "' 2>/dev/null");
    EXPECT_EQ(run.status, 0) << path;
    return run.output;
}

void ExpectRows(const std::string& text, const char* const* rows, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        const char* row = rows[i];
        std::string expected = row[0] == '!' ? std::string(row + 1) : std::string(row);
        bool found = text.find(expected) != std::string::npos;
        EXPECT_EQ(row[0] != '!', found) << row << "\n" << text;
    }
}

const char* const OVERLOAD_ROWS[] = {
    // A primitive of another type than the parameter: println(int) of a
    // char, append(int), h(int) and h(short) of a byte, h(long) of an int.
    "static void printChar(char c) {\n    System.out.println((int)c);",
    "static void printCharAsChar(char c) { System.out.println(c); }",
    "sb.append((int)c);",
    "return h((int)b);",
    "return h((short)b);",
    "return h((long)i);",
    // The only method of its name and arity in the request: no cast.
    "return single(b);",
    // Boxing: the box passed to an Object parameter beside an int one;
    // a box of the parameter's own type stays bare.
    "return box((Object)Integer.valueOf(i));",
    "return k(Integer.valueOf(i));",
    // Null always takes the parameter type where the overloads are known
    // (the request's classes, the text classes of the library) ...
    "return g((Object)null);",
    "return g((String)null);",
    "return String.valueOf((Object)null);",
    "return String.valueOf((char[])null);",
    // ... and not for a library call whose parameter may be a type variable.
    "this.map.put(k, null);",
    // An Object parameter given a more specific type.
    "return g((Object)s);",
    "return g(s);",
    "return String.valueOf((Object)cs);",
    "return appendTo((Appendable)b);",
    "return appendTo(b);",
    // The same for a generic method beside a narrower plain one; a position
    // at which every overload takes the same type stays bare.
    "emit((Appendable)b, parts);",
    "return emit(a, parts);",
    "this.list.add(s);",
    // ?: of two number types is cast to the type where it is used; of a
    // box and a String it is a reference conditional already.
    "return c ? (Number)Integer.valueOf(1) : (Number)Double.valueOf(2.0D);",
    "return c ? Integer.valueOf(i) : s;",
    "return box(c ? (Object)Integer.valueOf(5) : (Object)Float.valueOf(6.5F));",
};

TEST(OverloadCastsText, JavacWithDebugInformation)
{
    ExpectRows(Decompiled("overloads", "g", "OverloadRules.class"), OVERLOAD_ROWS,
               sizeof(OVERLOAD_ROWS) / sizeof(OVERLOAD_ROWS[0]));
}

// ecj without debug information: the same rules, with the names the
// inference gives.
const char* const ECJ_OVERLOAD_ROWS[] = {
    "System.out.println((int)paramChar); }",
    "static void printCharAsChar(char paramChar) { System.out.println(paramChar); }",
    "paramStringBuilder.append((int)paramChar);",
    "return h((int)paramByte);",
    "return h((short)paramByte);",
    "return h((long)paramInt);",
    "return single(paramByte);",
    "return box((Object)Integer.valueOf(paramInt));",
    "return k(Integer.valueOf(paramInt));",
    "return g((Object)null);",
    "return String.valueOf((Object)null);",
    "this.map.put(paramString, null);",
    "return g((Object)paramString);",
    "return String.valueOf((Object)paramArrayOfChar);",
    "return appendTo((Appendable)paramStringBuilder);",
    "emit((Appendable)paramStringBuilder, paramIterator);",
    "this.list.add(paramString);",
    "return paramBoolean ? (Number)Integer.valueOf(1) : (Number)Double.valueOf(2.0D);",
    "return paramBoolean ? Integer.valueOf(paramInt) : paramString;",
};

TEST(OverloadCastsText, Ecj)
{
    ExpectRows(Decompiled("overloads", "ecj", "OverloadRules.class"), ECJ_OVERLOAD_ROWS,
               sizeof(ECJ_OVERLOAD_ROWS) / sizeof(ECJ_OVERLOAD_ROWS[0]));
}

const char* const BOOLEAN_ROWS[] = {
    // A ?: whose values are comparisons: no 1 for true.
    "return step > 0 ? cur < to : cur > to;",
    // A ?: tested as the condition of another keeps its parentheses.
    "return (p ? q : r) ? !p : p == q;",
    // javac jumps from the inner ?: straight to the end of the outer one.
    "return p ? !q : true;",
    "!tmpTernaryOp",
    "return p ? q ? r : !r : r ? q : false;",
    // Boolean stores of ?: of constants and comparisons.
    "boolean x = a > b;",
    "boolean y = a == b ? b > 0 : a < 0;",
    "field = a > 3 ? a < 10 : a == 0;",
    "String.valueOf(a > b ? a > 0 : b > 0)",
    "r[0] = (a > b ? a % 2 == 0 : b % 2 == 0);",
    "r[1] = (a == b);",
    "! ? 1 : ",
    "! ? 0 : ",
};

TEST(BooleanConditionalsText, JavacWithDebugInformation)
{
    ExpectRows(Decompiled("booleans", "g", "BoolTernaries.class"), BOOLEAN_ROWS,
               sizeof(BOOLEAN_ROWS) / sizeof(BOOLEAN_ROWS[0]));
}

// ecj's shapes of the same expressions (its boolean locals without debug
// information are typed by the local-variable inference, not here).
const char* const ECJ_BOOLEAN_ROWS[] = {
    "return paramInt3 > 0 ? paramInt1 < paramInt2 : paramInt1 > paramInt2;",
    "return (paramBoolean1 ? paramBoolean2 : paramBoolean3) ? !paramBoolean1 : paramBoolean1 == paramBoolean2;",
    "return paramBoolean1 ? !paramBoolean2 : true;",
    "!tmpTernaryOp",
    "field = paramInt > 3 ? paramInt < 10 : paramInt == 0;",
    "arrayOfBoolean[1] = (paramInt1 == paramInt2);",
};

TEST(BooleanConditionalsText, Ecj)
{
    ExpectRows(Decompiled("booleans", "ecj", "BoolTernaries.class"), ECJ_BOOLEAN_ROWS,
               sizeof(ECJ_BOOLEAN_ROWS) / sizeof(ECJ_BOOLEAN_ROWS[0]));
}

} // namespace
