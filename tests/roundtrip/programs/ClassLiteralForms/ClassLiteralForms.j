; Class literals as compilers before class constants wrote them: a static
; cache field filled on first use by the synthetic class$ lookup, in both
; layouts (cache test, cached value, lookup; or cache test, lookup, cached
; value), for classes, arrays and arrays of arrays.
.class public ClassLiteralForms
.super java/lang/Object

.field static class$java$lang$Object Ljava/lang/Class;
.field static array$Ljava$lang$String Ljava/lang/Class;
.field static array$I Ljava/lang/Class;
.field static array$$Ljava$lang$String Ljava/lang/Class;
.field static class$java$lang$Thread Ljava/lang/Class;
.field static array$J Ljava/lang/Class;
.field static array$$I Ljava/lang/Class;
.field static class$ClassLiteralForms Ljava/lang/Class;

.method public <init>()V
  .limit stack 1
  .limit locals 1
  aload_0
  invokespecial java/lang/Object/<init>()V
  return
.end method

.method static class$(Ljava/lang/String;)Ljava/lang/Class;
  .limit stack 1
  .limit locals 1
  aload_0
  invokestatic java/lang/Class/forName(Ljava/lang/String;)Ljava/lang/Class;
  areturn
.end method

.method public static object()Ljava/lang/Class;
  .limit stack 2
  .limit locals 0
  getstatic ClassLiteralForms/class$java$lang$Object Ljava/lang/Class;
  ifnull Lookup0
  getstatic ClassLiteralForms/class$java$lang$Object Ljava/lang/Class;
  goto Use0
Lookup0:
  ldc "java.lang.Object"
  invokestatic ClassLiteralForms/class$(Ljava/lang/String;)Ljava/lang/Class;
  dup
  putstatic ClassLiteralForms/class$java$lang$Object Ljava/lang/Class;
Use0:
  areturn
.end method

.method public static strings()Ljava/lang/Class;
  .limit stack 2
  .limit locals 0
  getstatic ClassLiteralForms/array$Ljava$lang$String Ljava/lang/Class;
  ifnull Lookup0
  getstatic ClassLiteralForms/array$Ljava$lang$String Ljava/lang/Class;
  goto Use0
Lookup0:
  ldc "[Ljava.lang.String;"
  invokestatic ClassLiteralForms/class$(Ljava/lang/String;)Ljava/lang/Class;
  dup
  putstatic ClassLiteralForms/array$Ljava$lang$String Ljava/lang/Class;
Use0:
  areturn
.end method

.method public static ints()Ljava/lang/Class;
  .limit stack 2
  .limit locals 0
  getstatic ClassLiteralForms/array$I Ljava/lang/Class;
  ifnull Lookup0
  getstatic ClassLiteralForms/array$I Ljava/lang/Class;
  goto Use0
Lookup0:
  ldc "[I"
  invokestatic ClassLiteralForms/class$(Ljava/lang/String;)Ljava/lang/Class;
  dup
  putstatic ClassLiteralForms/array$I Ljava/lang/Class;
Use0:
  areturn
.end method

.method public static matrix()Ljava/lang/Class;
  .limit stack 2
  .limit locals 0
  getstatic ClassLiteralForms/array$$Ljava$lang$String Ljava/lang/Class;
  ifnull Lookup0
  getstatic ClassLiteralForms/array$$Ljava$lang$String Ljava/lang/Class;
  goto Use0
Lookup0:
  ldc "[[Ljava.lang.String;"
  invokestatic ClassLiteralForms/class$(Ljava/lang/String;)Ljava/lang/Class;
  dup
  putstatic ClassLiteralForms/array$$Ljava$lang$String Ljava/lang/Class;
Use0:
  areturn
.end method

.method public static thread()Ljava/lang/Class;
  .limit stack 2
  .limit locals 0
  getstatic ClassLiteralForms/class$java$lang$Thread Ljava/lang/Class;
  ifnonnull Cached0
  ldc "java.lang.Thread"
  invokestatic ClassLiteralForms/class$(Ljava/lang/String;)Ljava/lang/Class;
  dup
  putstatic ClassLiteralForms/class$java$lang$Thread Ljava/lang/Class;
  goto Use0
Cached0:
  getstatic ClassLiteralForms/class$java$lang$Thread Ljava/lang/Class;
Use0:
  areturn
.end method

.method public static longs()Ljava/lang/Class;
  .limit stack 2
  .limit locals 0
  getstatic ClassLiteralForms/array$J Ljava/lang/Class;
  ifnonnull Cached0
  ldc "[J"
  invokestatic ClassLiteralForms/class$(Ljava/lang/String;)Ljava/lang/Class;
  dup
  putstatic ClassLiteralForms/array$J Ljava/lang/Class;
  goto Use0
Cached0:
  getstatic ClassLiteralForms/array$J Ljava/lang/Class;
Use0:
  areturn
.end method

.method public static intMatrix()Ljava/lang/Class;
  .limit stack 2
  .limit locals 0
  getstatic ClassLiteralForms/array$$I Ljava/lang/Class;
  ifnonnull Cached0
  ldc "[[I"
  invokestatic ClassLiteralForms/class$(Ljava/lang/String;)Ljava/lang/Class;
  dup
  putstatic ClassLiteralForms/array$$I Ljava/lang/Class;
  goto Use0
Cached0:
  getstatic ClassLiteralForms/array$$I Ljava/lang/Class;
Use0:
  areturn
.end method

.method public static self()Ljava/lang/Class;
  .limit stack 2
  .limit locals 0
  getstatic ClassLiteralForms/class$ClassLiteralForms Ljava/lang/Class;
  ifnonnull Cached0
  ldc "ClassLiteralForms"
  invokestatic ClassLiteralForms/class$(Ljava/lang/String;)Ljava/lang/Class;
  dup
  putstatic ClassLiteralForms/class$ClassLiteralForms Ljava/lang/Class;
  goto Use0
Cached0:
  getstatic ClassLiteralForms/class$ClassLiteralForms Ljava/lang/Class;
Use0:
  areturn
.end method

.method static same(Ljava/lang/Class;Ljava/lang/Class;)Z
  .limit stack 2
  .limit locals 2
  aload_0
  aload_1
  invokevirtual java/lang/Object/equals(Ljava/lang/Object;)Z
  ireturn
.end method

; Two lookups of one cache in a row, their values passed to one call.
.method public static twice()Z
  .limit stack 3
  .limit locals 0
  getstatic ClassLiteralForms/class$java$lang$Object Ljava/lang/Class;
  ifnull Lookup0
  getstatic ClassLiteralForms/class$java$lang$Object Ljava/lang/Class;
  goto Use0
Lookup0:
  ldc "java.lang.Object"
  invokestatic ClassLiteralForms/class$(Ljava/lang/String;)Ljava/lang/Class;
  dup
  putstatic ClassLiteralForms/class$java$lang$Object Ljava/lang/Class;
Use0:
  getstatic ClassLiteralForms/class$java$lang$Object Ljava/lang/Class;
  ifnull Lookup1
  getstatic ClassLiteralForms/class$java$lang$Object Ljava/lang/Class;
  goto Use1
Lookup1:
  ldc "java.lang.Object"
  invokestatic ClassLiteralForms/class$(Ljava/lang/String;)Ljava/lang/Class;
  dup
  putstatic ClassLiteralForms/class$java$lang$Object Ljava/lang/Class;
Use1:
  invokestatic ClassLiteralForms/same(Ljava/lang/Class;Ljava/lang/Class;)Z
  ireturn
.end method

.method public static main([Ljava/lang/String;)V
  .limit stack 2
  .limit locals 1
  getstatic java/lang/System/out Ljava/io/PrintStream;
  invokestatic ClassLiteralForms/object()Ljava/lang/Class;
  invokevirtual java/lang/Class/getName()Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  invokestatic ClassLiteralForms/strings()Ljava/lang/Class;
  invokevirtual java/lang/Class/getName()Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  invokestatic ClassLiteralForms/ints()Ljava/lang/Class;
  invokevirtual java/lang/Class/getName()Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  invokestatic ClassLiteralForms/matrix()Ljava/lang/Class;
  invokevirtual java/lang/Class/getName()Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  invokestatic ClassLiteralForms/thread()Ljava/lang/Class;
  invokevirtual java/lang/Class/getName()Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  invokestatic ClassLiteralForms/longs()Ljava/lang/Class;
  invokevirtual java/lang/Class/getName()Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  invokestatic ClassLiteralForms/intMatrix()Ljava/lang/Class;
  invokevirtual java/lang/Class/getName()Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  invokestatic ClassLiteralForms/self()Ljava/lang/Class;
  invokevirtual java/lang/Class/getName()Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  invokestatic ClassLiteralForms/twice()Z
  invokevirtual java/io/PrintStream/println(Z)V
  return
.end method
