; ecj's layout of try (StringReader r = ...; StringReader s = ...) { ... }
; with the closing at the end of the body chained through the handlers,
; matched exactly, and two partial matches whose closing must stay written
; out (no resource statement means what they do): the chain skips the first
; resource's closing, or closes the second resource twice.
.class public ResourceChainMismatch
.super java/lang/Object

.field static first Ljava/io/StringReader;
.field static second Ljava/io/StringReader;

.method public <init>()V
  .limit stack 1
  .limit locals 1
  aload_0
  invokespecial java/lang/Object/<init>()V
  return
.end method

; try (StringReader r = new StringReader("x"); StringReader s = new StringReader("y")) { first = r; second = s; a++; } return a;
.method public static exact(I)I
  .limit stack 3
  .limit locals 5
  aconst_null
  astore_1
  aconst_null
  astore_2
First:
  new java/io/StringReader
  dup
  ldc "x"
  invokespecial java/io/StringReader/<init>(Ljava/lang/String;)V
  astore_3
Second:
  new java/io/StringReader
  dup
  ldc "y"
  invokespecial java/io/StringReader/<init>(Ljava/lang/String;)V
  astore 4
Body:
  aload_3
  putstatic ResourceChainMismatch/first Ljava/io/StringReader;
  aload 4
  putstatic ResourceChainMismatch/second Ljava/io/StringReader;
  iinc 0 1
BodyEnd:
  aload 4
  ifnull CloseFirst
  aload 4
  invokevirtual java/io/StringReader/close()V
  goto CloseFirst
HandlerA:
  astore_1
  aload 4
  ifnull ThrowA
  aload 4
  invokevirtual java/io/StringReader/close()V
ThrowA:
  aload_1
  athrow
CloseFirst:
  aload 3
  ifnull After
  aload 3
  invokevirtual java/io/StringReader/close()V
  goto After
HandlerB:
  astore_2
  aload_1
  ifnonnull BSame
  aload_2
  astore_1
  goto BClose
BSame:
  aload_1
  aload_2
  if_acmpeq BClose
  aload_1
  aload_2
  invokevirtual java/lang/Throwable/addSuppressed(Ljava/lang/Throwable;)V
BClose:
  aload_3
  ifnull ThrowB
  aload_3
  invokevirtual java/io/StringReader/close()V
ThrowB:
  aload_1
  athrow
HandlerM:
  astore_2
  aload_1
  ifnonnull MSame
  aload_2
  astore_1
  goto MClose
MSame:
  aload_1
  aload_2
  if_acmpeq MClose
  aload_1
  aload_2
  invokevirtual java/lang/Throwable/addSuppressed(Ljava/lang/Throwable;)V
MClose:
  aload_1
  athrow
After:
  iload_0
  ireturn
  .catch all from Body to BodyEnd using HandlerA
  .catch all from Second to CloseFirst using HandlerB
  .catch all from First to HandlerM using HandlerM
.end method

; The closing at the end of the body leaves r open.
.method public static skipsFirst(I)I
  .limit stack 3
  .limit locals 5
  aconst_null
  astore_1
  aconst_null
  astore_2
First:
  new java/io/StringReader
  dup
  ldc "x"
  invokespecial java/io/StringReader/<init>(Ljava/lang/String;)V
  astore_3
Second:
  new java/io/StringReader
  dup
  ldc "y"
  invokespecial java/io/StringReader/<init>(Ljava/lang/String;)V
  astore 4
Body:
  aload_3
  putstatic ResourceChainMismatch/first Ljava/io/StringReader;
  aload 4
  putstatic ResourceChainMismatch/second Ljava/io/StringReader;
  iinc 0 1
BodyEnd:
  aload 4
  ifnull After
  aload 4
  invokevirtual java/io/StringReader/close()V
  goto After
HandlerA:
  astore_1
  aload 4
  ifnull ThrowA
  aload 4
  invokevirtual java/io/StringReader/close()V
ThrowA:
  aload_1
  athrow
CloseFirst:
  aload 3
  ifnull After
  aload 3
  invokevirtual java/io/StringReader/close()V
  goto After
HandlerB:
  astore_2
  aload_1
  ifnonnull BSame
  aload_2
  astore_1
  goto BClose
BSame:
  aload_1
  aload_2
  if_acmpeq BClose
  aload_1
  aload_2
  invokevirtual java/lang/Throwable/addSuppressed(Ljava/lang/Throwable;)V
BClose:
  aload_3
  ifnull ThrowB
  aload_3
  invokevirtual java/io/StringReader/close()V
ThrowB:
  aload_1
  athrow
HandlerM:
  astore_2
  aload_1
  ifnonnull MSame
  aload_2
  astore_1
  goto MClose
MSame:
  aload_1
  aload_2
  if_acmpeq MClose
  aload_1
  aload_2
  invokevirtual java/lang/Throwable/addSuppressed(Ljava/lang/Throwable;)V
MClose:
  aload_1
  athrow
After:
  iload_0
  ireturn
  .catch all from Body to BodyEnd using HandlerA
  .catch all from Second to CloseFirst using HandlerB
  .catch all from First to HandlerM using HandlerM
.end method

; The second link closes s again instead of r.
.method public static closesSecondTwice(I)I
  .limit stack 3
  .limit locals 5
  aconst_null
  astore_1
  aconst_null
  astore_2
First:
  new java/io/StringReader
  dup
  ldc "x"
  invokespecial java/io/StringReader/<init>(Ljava/lang/String;)V
  astore_3
Second:
  new java/io/StringReader
  dup
  ldc "y"
  invokespecial java/io/StringReader/<init>(Ljava/lang/String;)V
  astore 4
Body:
  aload_3
  putstatic ResourceChainMismatch/first Ljava/io/StringReader;
  aload 4
  putstatic ResourceChainMismatch/second Ljava/io/StringReader;
  iinc 0 1
BodyEnd:
  aload 4
  ifnull CloseFirst
  aload 4
  invokevirtual java/io/StringReader/close()V
  goto CloseFirst
HandlerA:
  astore_1
  aload 4
  ifnull ThrowA
  aload 4
  invokevirtual java/io/StringReader/close()V
ThrowA:
  aload_1
  athrow
CloseFirst:
  aload 4
  ifnull After
  aload 4
  invokevirtual java/io/StringReader/close()V
  goto After
HandlerB:
  astore_2
  aload_1
  ifnonnull BSame
  aload_2
  astore_1
  goto BClose
BSame:
  aload_1
  aload_2
  if_acmpeq BClose
  aload_1
  aload_2
  invokevirtual java/lang/Throwable/addSuppressed(Ljava/lang/Throwable;)V
BClose:
  aload_3
  ifnull ThrowB
  aload_3
  invokevirtual java/io/StringReader/close()V
ThrowB:
  aload_1
  athrow
HandlerM:
  astore_2
  aload_1
  ifnonnull MSame
  aload_2
  astore_1
  goto MClose
MSame:
  aload_1
  aload_2
  if_acmpeq MClose
  aload_1
  aload_2
  invokevirtual java/lang/Throwable/addSuppressed(Ljava/lang/Throwable;)V
MClose:
  aload_1
  athrow
After:
  iload_0
  ireturn
  .catch all from Body to BodyEnd using HandlerA
  .catch all from Second to CloseFirst using HandlerB
  .catch all from First to HandlerM using HandlerM
.end method

; "closed" when the reader was closed.
.method static state(Ljava/io/StringReader;)Ljava/lang/String;
  .limit stack 1
  .limit locals 1
TryStart:
  aload_0
  invokevirtual java/io/StringReader/ready()Z
  pop
  ldc "open"
  areturn
TryEnd:
Caught:
  pop
  ldc "closed"
  areturn
  .catch java/io/IOException from TryStart to TryEnd using Caught
.end method

.method static report(I)V
  .limit stack 3
  .limit locals 1
  getstatic java/lang/System/out Ljava/io/PrintStream;
  iload_0
  invokevirtual java/io/PrintStream/println(I)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  getstatic ResourceChainMismatch/first Ljava/io/StringReader;
  invokestatic ResourceChainMismatch/state(Ljava/io/StringReader;)Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  getstatic ResourceChainMismatch/second Ljava/io/StringReader;
  invokestatic ResourceChainMismatch/state(Ljava/io/StringReader;)Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  return
.end method

.method public static main([Ljava/lang/String;)V
  .limit stack 2
  .limit locals 2
  iconst_0
  istore_1
Loop:
  iload_1
  iconst_2
  if_icmpge Done
  iload_1
  invokestatic ResourceChainMismatch/exact(I)I
  invokestatic ResourceChainMismatch/report(I)V
  iload_1
  invokestatic ResourceChainMismatch/skipsFirst(I)I
  invokestatic ResourceChainMismatch/report(I)V
  iload_1
  invokestatic ResourceChainMismatch/closesSecondTwice(I)I
  invokestatic ResourceChainMismatch/report(I)V
  iinc 1 1
  goto Loop
Done:
  return
.end method
