// javac fixtures written whole by the class writer (before the analysis
// exists: bodies are empty, enum constants and field values are absent).
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "FixtureSupport.h"
#include "support/util/ExpectedText.h"

namespace {

std::string Write(const char* variant, const wxChar* name, const std::vector<const wxChar*>& imported = {},
                  Preferences prefs = Preferences())
{
    FixtureClasses classes(variant);
    std::unique_ptr<ClassFile> classFile = classes.Load(name);
    return WriteFile(classFile.get(), imported, prefs);
}

// Order of the imports, java/lang and the own package left out, java/lang
// sub-packages imported, and a nested class of another package imported by
// its outer class, which is how it is written.
TEST(ClassWriterFixture, ImportTable)
{
    EXPECT_EQ(Write("g", wxT("fx/imports/Imports"),
                    {wxT("java/util/Map"), wxT("java/util/List"), wxT("javax/swing/JList"),
                     wxT("java/lang/reflect/Method"), wxT("fx/other/Outer$Nested"), wxT("fx/imports/Helper"),
                     wxT("java/lang/String"), wxT("java/lang/Integer")}),
              R"(package fx.imports;

import fx.other.Outer;
import java.lang.reflect.Method;
import java.util.List;
import java.util.Map;
import javax.swing.JList;

public class Imports
{
  List<String> list;
  Map<String, Integer> map;
  JList<String> jlist;
  Method method;
  Outer.Nested nested;
  Helper helper;
  String text;
})");
}

// Without imports every class of another package is qualified, and no
// import block is written.
TEST(ClassWriterFixture, NoImports)
{
    EXPECT_EQ(Write("g", wxT("fx/imports/Imports"), {wxT("java/lang/String"), wxT("fx/imports/Helper")}),
              R"(package fx.imports;

public class Imports
{
  java.util.List<String> list;
  java.util.Map<String, java.lang.Integer> map;
  javax.swing.JList<String> jlist;
  java.lang.reflect.Method method;
  fx.other.Outer.Nested nested;
  Helper helper;
  String text;
})");
}

TEST(ClassWriterFixture, ClassKindsAndModifiers)
{
    EXPECT_EQ(Write("g", wxT("fx/kinds/Kinds"), {wxT("java/lang/Runnable")}), R"(package fx.kinds;

public final class Kinds
{
  Runnable anonymous()
  {
  }

  synchronized strictfp void local()
  {
  }

  public static enum InnerEnum
  {
  }

  protected static abstract interface InnerInterface
  {
  }

  private static abstract class AbstractNested
  {
    abstract void run();

    native int peek();
  }

  static class Nested
  {
  }

  public class Inner
  {
    public Inner()
    {
    }
  }
})");

    // The same text as the whole request's: one copy, in the fixtures.
    EXPECT_EQ(Write("g", wxT("fx/kinds/Plain"), {wxT("java/lang/Runnable"), wxT("java/io/Serializable")}),
              ReadExpectedText("writer/expected/fx.kinds.Plain.txt"));
}

TEST(ClassWriterFixture, Enums)
{
    // Two constructors: both written, without the hidden parameters. The
    // class is written as read, without the analysis, so the bodies are empty.
    EXPECT_EQ(Write("g", wxT("fx/kinds/Color"), {wxT("java/lang/String")}), R"(package fx.kinds;

public enum Color
{
  private Color()
  {
  }

  private Color(String name)
  {
  }
})");
    // Package-private: starts with "enum"; values() and valueOf() and the
    // default constructor are not shown, even when default constructors are.
    Preferences prefs = Preferences();
    prefs.writeDefaultConstructor = 1;
    EXPECT_EQ(Write("g", wxT("fx/kinds/Size"), {wxT("java/lang/Runnable")}, prefs), R"(package fx.kinds;

enum Size
  implements Runnable
{
  public void run()
  {
  }
})");
}

TEST(ClassWriterFixture, AnnotationTypesAndAnnotations)
{
    EXPECT_EQ(Write("g", wxT("fx/kinds/Ann"),
                    {wxT("java/lang/annotation/Retention"), wxT("java/lang/annotation/RetentionPolicy"),
                     wxT("java/lang/annotation/Target"), wxT("java/lang/annotation/ElementType"),
                     wxT("java/lang/String"), wxT("java/lang/Class")}),
              R"(package fx.kinds;

import java.lang.annotation.ElementType;
import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;
import java.lang.annotation.Target;

@Retention(RetentionPolicy.RUNTIME)
@Target({ElementType.TYPE, ElementType.METHOD})
public @interface Ann
{
  public abstract String name() default "x";

  public abstract int[] values() default {1, 2};

  public abstract Class<?> type() default String.class;
})");

    // The Deprecated annotation shows itself; a Deprecated attribute alone
    // gets the comment.
    EXPECT_EQ(Write("g", wxT("fx/kinds/Annotated"), {wxT("java/lang/Deprecated")}), R"(package fx.kinds;

@Ann(name="n", values={3}, type=int[].class)
public abstract class Annotated
{

  @Deprecated
  int field;

  @Ann
  @Deprecated
  public abstract void marked();

  /** @deprecated */
  protected abstract void old();
})");
}

TEST(ClassWriterFixture, GenericHeadersAndThrows)
{
    const std::vector<const wxChar*> imported = {
        wxT("java/io/IOException"), wxT("java/io/Serializable"), wxT("java/util/AbstractMap"), wxT("java/util/List"),
        wxT("java/util/Map"), wxT("java/lang/Comparable"), wxT("java/lang/Number"), wxT("java/lang/String"),
        wxT("java/lang/IllegalStateException")};
    const char* header = R"(package fx.generics;

import java.io.IOException;
import java.io.Serializable;
import java.util.AbstractMap;
import java.util.List;
import java.util.Map;

public abstract class Generic<K extends Comparable<K>, V> extends AbstractMap<K, V>
  implements Serializable
{
  List<? extends Number> numbers;
  Map<String, List<V>>[] maps;

  public abstract <T extends Number & Comparable<T>> T max(List<? extends T> arg1, Map<? super K, V> arg2)
    throws IOException, IllegalStateException;

)";
    EXPECT_EQ(Write("g", wxT("fx/generics/Generic"), imported), std::string(header) + R"(  static <E> void fill(E[] array, E value, long count, int... rest)
  {
  }

  public class Entry<X>
  {
    public Entry()
    {
    }
  }
})");
    // Without local variables: slot numbers, long taking two.
    EXPECT_EQ(Write("nog", wxT("fx/generics/Generic"), imported), std::string(header) + R"(  static <E> void fill(E[] arg0, E arg1, long arg2, int... arg4)
  {
  }

  public class Entry<X>
  {
    public Entry()
    {
    }
  }
})");
}

TEST(ClassWriterFixture, ConstantValues)
{
    EXPECT_EQ(Write("g", wxT("fx/fields/Constants"), {wxT("java/lang/String")}), R"(package fx.fields;

public class Constants
{
  static final char C = 'A';
  static final char NL = '\n';
  static final boolean B = true;
  static final boolean NB = false;
  static final byte BY = -3;
  static final short SH = 300;
  public static final int I = 42;
  static final long L = 123456789012L;
  static final long LM = -1L;
  static final float F = 0.1F;
  static final float F_NEG_ZERO = -0.0F;
  static final float F_MAX = 3.4028235E+38F;
  static final float F_MIN = 1.4E-45F;
  static final float F_INF = (1.0F / 0.0F);
  static final float F_NEG_INF = (-1.0F / 0.0F);
  static final float F_NAN = (0.0F / 0.0F);
  static final float F_NEAR_ONE = 1.0000001F;
  static final double D = 0.1D;
  static final double D_NEG_ZERO = -0.0D;
  static final double D_MAX = 1.7976931348623157E+308D;
  static final double D_MIN = 4.9E-324D;
  static final double D_INF = (1.0D / 0.0D);
  static final double D_NEG_INF = (-1.0D / 0.0D);
  static final double D_NAN = (0.0D / 0.0D);
  static final String S = "tab\t\"q\"\n\\";
  private volatile int v;
  protected transient String t;
})");
}

// javac's Signature of an inner class's constructor omits the outer
// instance, and its parameter annotations cover the declared parameters.
TEST(ClassWriterFixture, InnerAndEnumConstructors)
{
    const char* expectedWithNames = R"(package fx.ctors;

import java.util.List;

public class Outer
{
  static enum E
  {
    private E(@Mark int v)
    {
    }
  }

  public class Inner
  {
    public Inner(int x, List<String> l)
    {
    }

    public Inner(@Mark int y, String s)
      throws Exception
    {
    }
  }
})";
    const std::vector<const wxChar*> imported = {wxT("java/util/List"), wxT("java/lang/String"),
                                                 wxT("java/lang/Exception")};
    EXPECT_EQ(Write("g", wxT("fx/ctors/Outer"), imported), expectedWithNames);
    EXPECT_EQ(Write("nog", wxT("fx/ctors/Outer"), imported), R"(package fx.ctors;

import java.util.List;

public class Outer
{
  static enum E
  {
    private E(@Mark int arg3)
    {
    }
  }

  public class Inner
  {
    public Inner(int arg2, List<String> arg3)
    {
    }

    public Inner(@Mark int arg2, String arg3)
      throws Exception
    {
    }
  }
})");
}

// A field named like a reserved word is declared with the prefix; the pool
// text it shares with a string literal stays as it is.
TEST(ClassWriterFixture, KeywordFieldKeepsSharedLiteral)
{
    FixtureClasses classes("g", [](std::vector<unsigned char>& bytes) {
        const unsigned char from[] = {1, 0, 4, 'g', 'o', 't', 'x'};
        for (size_t i = 0; i + sizeof from <= bytes.size(); i++)
            if (std::memcmp(&bytes[i], from, sizeof from) == 0)
                bytes[i + 6] = 'o';
    });
    std::unique_ptr<ClassFile> classFile = classes.Load(wxT("fx/kw/Keyword"));
    wxString before = classFile->constants.GetConstantUtf8(classFile->fields.items[0]->nameIndex);
    EXPECT_EQ(before, wxT("goto"));
    EXPECT_EQ(WriteFile(classFile.get(), {wxT("java/lang/String")}), R"(package fx.kw;

public class Keyword
{
  int zqField_goto;
  static final String S = "goto";
  int length;
  int volatileName;
})");
    EXPECT_EQ(classFile->constants.GetConstantUtf8(classFile->fields.items[0]->nameIndex), wxT("goto"));
}

TEST(ClassWriterFixture, DefaultConstructorSwitch)
{
    Preferences prefs = Preferences();
    prefs.writeDefaultConstructor = 1;
    EXPECT_EQ(Write("g", wxT("fx/other/Outer"), {}, prefs), R"(package fx.other;

public class Outer
{
  public Outer()
  {
  }

  public static class Nested
  {
    public Nested()
    {
    }
  }
})");
    EXPECT_EQ(Write("g", wxT("fx/other/Outer")), R"(package fx.other;

public class Outer
{
  public static class Nested
  {
  }
})");
}

// What the driver writes for a class the loader did not find.
TEST(ClassWriterFixture, EmptyClassModel)
{
    ClassFile empty;
    empty.constants.Add(nullptr);
    empty.Initialize();
    empty.constants.Initialize();
    EXPECT_EQ(WriteFile(&empty), "class \n{\n}");
}

} // namespace
