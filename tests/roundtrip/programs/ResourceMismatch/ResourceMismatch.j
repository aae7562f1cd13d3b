; javac's try-with-resources shape (resource store, closing copies before
; the exits, catch Throwable handler closing with addSuppressed) matched
; exactly, and two partial matches that must keep their closing written out
; (no resource statement means what they do): a return without its closing
; copy, and a resource that is not a new object closed without a null test.
.class public ResourceMismatch
.super java/lang/Object

.field static last Ljava/io/StringReader;

.method public <init>()V
  .limit stack 1
  .limit locals 1
  aload_0
  invokespecial java/lang/Object/<init>()V
  return
.end method

.method static make(I)Ljava/io/StringReader;
  .limit stack 3
  .limit locals 1
  new java/io/StringReader
  dup
  ldc "m"
  invokespecial java/io/StringReader/<init>(Ljava/lang/String;)V
  areturn
.end method

; try (StringReader r = new StringReader("x")) { last = r; if (a == 1) return 5; a++; } return a;
.method public static exact(I)I
  .limit stack 3
  .limit locals 4
  new java/io/StringReader
  dup
  ldc "x"
  invokespecial java/io/StringReader/<init>(Ljava/lang/String;)V
  astore_1
Body:
  aload_1
  putstatic ResourceMismatch/last Ljava/io/StringReader;
  iload_0
  iconst_1
  if_icmpne More
  iconst_5
  istore_2
Copy:
  aload_1
  invokevirtual java/io/StringReader/close()V
  iload_2
  ireturn
More:
  iinc 0 1
BodyEnd:
  aload_1
  invokevirtual java/io/StringReader/close()V
  goto After
Handler:
  astore_2
CloseStart:
  aload_1
  invokevirtual java/io/StringReader/close()V
CloseEnd:
  goto Rethrow
Suppress:
  astore_3
  aload_2
  aload_3
  invokevirtual java/lang/Throwable/addSuppressed(Ljava/lang/Throwable;)V
Rethrow:
  aload_2
  athrow
After:
  iload_0
  ireturn
  .catch java/lang/Throwable from Body to Copy using Handler
  .catch java/lang/Throwable from More to BodyEnd using Handler
  .catch java/lang/Throwable from CloseStart to CloseEnd using Suppress
.end method

; The same with the closing before `return 5` left out: that exit keeps the
; resource open, which no resource statement does.
.method public static missingCopy(I)I
  .limit stack 3
  .limit locals 4
  new java/io/StringReader
  dup
  ldc "x"
  invokespecial java/io/StringReader/<init>(Ljava/lang/String;)V
  astore_1
Body:
  aload_1
  putstatic ResourceMismatch/last Ljava/io/StringReader;
  iload_0
  iconst_1
  if_icmpne More
  iconst_5
  istore_2
  iload_2
  ireturn
More:
  iinc 0 1
BodyEnd:
  aload_1
  invokevirtual java/io/StringReader/close()V
  goto After
Handler:
  astore_2
CloseStart:
  aload_1
  invokevirtual java/io/StringReader/close()V
CloseEnd:
  goto Rethrow
Suppress:
  astore_3
  aload_2
  aload_3
  invokevirtual java/lang/Throwable/addSuppressed(Ljava/lang/Throwable;)V
Rethrow:
  aload_2
  athrow
After:
  iload_0
  ireturn
  .catch java/lang/Throwable from Body to BodyEnd using Handler
  .catch java/lang/Throwable from CloseStart to CloseEnd using Suppress
.end method

; A resource from a call closed without a null test: javac tests every
; resource that is not a new object.
.method public static untested(I)I
  .limit stack 3
  .limit locals 4
  iload_0
  invokestatic ResourceMismatch/make(I)Ljava/io/StringReader;
  astore_1
Body:
  aload_1
  putstatic ResourceMismatch/last Ljava/io/StringReader;
  iinc 0 2
BodyEnd:
  aload_1
  invokevirtual java/io/StringReader/close()V
  goto After
Handler:
  astore_2
CloseStart:
  aload_1
  invokevirtual java/io/StringReader/close()V
CloseEnd:
  goto Rethrow
Suppress:
  astore_3
  aload_2
  aload_3
  invokevirtual java/lang/Throwable/addSuppressed(Ljava/lang/Throwable;)V
Rethrow:
  aload_2
  athrow
After:
  iload_0
  ireturn
  .catch java/lang/Throwable from Body to BodyEnd using Handler
  .catch java/lang/Throwable from CloseStart to CloseEnd using Suppress
.end method

; "closed" when the last resource was closed.
.method static state()Ljava/lang/String;
  .limit stack 1
  .limit locals 1
TryStart:
  getstatic ResourceMismatch/last Ljava/io/StringReader;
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
  invokestatic ResourceMismatch/exact(I)I
  invokevirtual java/io/PrintStream/println(I)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  invokestatic ResourceMismatch/state()Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  iload_1
  invokestatic ResourceMismatch/missingCopy(I)I
  invokevirtual java/io/PrintStream/println(I)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  invokestatic ResourceMismatch/state()Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  iload_1
  invokestatic ResourceMismatch/untested(I)I
  invokevirtual java/io/PrintStream/println(I)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  invokestatic ResourceMismatch/state()Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  iinc 1 1
  goto Loop
Done:
  return
.end method
