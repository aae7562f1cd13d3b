; Nested loops as older compilers laid them out: each loop tests at its top,
; and an inner loop's failing test jumps straight to the test of the loop
; around it, so the two outer loops have no goto of their own at their end:
; each is closed only by the exit of the loop it holds. The
; same program in Java:
;   static int sums(int n) {
;       int s = 0;
;       int i = 0;
;       while (i < n) {
;           i++;
;           int j = 0;
;           while (j < i) {
;               j++;
;               int k = 0;
;               while (k <= j) {
;                   s = s + k + 1;
;                   k++;
;               }
;           }
;       }
;       return s;
;   }
;   public static void main(String[] args) {
;       for (int n = 0; n < 5; n++) System.out.println(sums(n));
;   }
.class public LoopExitToOuterTest
.super java/lang/Object

.method public <init>()V
  .limit stack 1
  .limit locals 1
  aload_0
  invokespecial java/lang/Object/<init>()V
  return
.end method

.method static sums(I)I
  .limit stack 2
  .limit locals 5
  iconst_0
  istore_1
  iconst_0
  istore_2
Outer:
  iload_2
  iload_0
  if_icmpge Done
  iinc 2 1
  iconst_0
  istore_3
Middle:
  iload_3
  iload_2
  if_icmpge Outer
  iinc 3 1
  iconst_0
  istore 4
Inner:
  iload 4
  iload_3
  if_icmpgt Middle
  iload_1
  iload 4
  iadd
  iconst_1
  iadd
  istore_1
  iinc 4 1
  goto Inner
Done:
  iload_1
  ireturn
.end method

.method public static main([Ljava/lang/String;)V
  .limit stack 2
  .limit locals 2
  iconst_0
  istore_1
Loop:
  iload_1
  iconst_5
  if_icmpge End
  getstatic java/lang/System/out Ljava/io/PrintStream;
  iload_1
  invokestatic LoopExitToOuterTest/sums(I)I
  invokevirtual java/io/PrintStream/println(I)V
  iinc 1 1
  goto Loop
End:
  return
.end method
