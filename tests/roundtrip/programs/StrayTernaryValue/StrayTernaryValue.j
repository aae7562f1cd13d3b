; A value chosen by a test whose second path runs a statement (a call)
; after pushing its value and before the paths meet: no Java ?: computes
; that. The first value's saved copy must not be written as an assignment
; to an undeclared temporary: the method fails instead.
.class public StrayTernaryValue
.super java/lang/Object

.method public <init>()V
  .limit stack 1
  .limit locals 1
  aload_0
  invokespecial java/lang/Object/<init>()V
  return
.end method

.method static pick(I)I
  .limit stack 3
  .limit locals 1
  iload_0
  ifeq Second
  bipush 5
  goto Joined
Second:
  bipush 7
  getstatic java/lang/System/out Ljava/io/PrintStream;
  ldc "second"
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
Joined:
  ireturn
.end method

.method public static main([Ljava/lang/String;)V
  .limit stack 3
  .limit locals 2
  iconst_0
  istore_1
Loop:
  iload_1
  iconst_3
  if_icmpge Done
  getstatic java/lang/System/out Ljava/io/PrintStream;
  iload_1
  invokestatic StrayTernaryValue/pick(I)I
  invokevirtual java/io/PrintStream/println(I)V
  iinc 1 1
  goto Loop
Done:
  return
.end method
