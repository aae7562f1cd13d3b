; A finally block as compilers before Java 6 made it: a subroutine entered
; with jsr from the end of the try body and from the catch-all handler, left
; with ret. The same program in Java:
;   static int guarded(int x) {
;       try {
;           if (x < 0) throw new IllegalArgumentException("neg");
;           System.out.println(x);
;           return x * 2;
;       } finally {
;           System.out.println("finally");
;       }
;   }
;   public static void main(String[] args) {
;       System.out.println(guarded(3));
;       try { guarded(-1); } catch (IllegalArgumentException e) { System.out.println("caught"); }
;   }
.class public JsrFinally
.super java/lang/Object

.method public <init>()V
  .limit stack 1
  .limit locals 1
  aload_0
  invokespecial java/lang/Object/<init>()V
  return
.end method

.method static guarded(I)I
  .limit stack 3
  .limit locals 4
Start:
  iload_0
  ifge Ok
  new java/lang/IllegalArgumentException
  dup
  ldc "neg"
  invokespecial java/lang/IllegalArgumentException/<init>(Ljava/lang/String;)V
  athrow
Ok:
  getstatic java/lang/System/out Ljava/io/PrintStream;
  iload_0
  invokevirtual java/io/PrintStream/println(I)V
  iload_0
  iconst_2
  imul
  istore_1
  jsr Finally
  iload_1
  ireturn
End:
Handler:
  astore_2
  jsr Finally
  aload_2
  athrow
Finally:
  astore_3
  getstatic java/lang/System/out Ljava/io/PrintStream;
  ldc "finally"
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  ret 3
.catch all from Start to End using Handler
.end method

.method public static main([Ljava/lang/String;)V
  .limit stack 2
  .limit locals 2
  getstatic java/lang/System/out Ljava/io/PrintStream;
  iconst_3
  invokestatic JsrFinally/guarded(I)I
  invokevirtual java/io/PrintStream/println(I)V
TryStart:
  iconst_m1
  invokestatic JsrFinally/guarded(I)I
  pop
TryEnd:
  goto Done
Caught:
  astore_1
  getstatic java/lang/System/out Ljava/io/PrintStream;
  ldc "caught"
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
Done:
  return
.catch java/lang/IllegalArgumentException from TryStart to TryEnd using Caught
.end method
