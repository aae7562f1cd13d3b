.class AnonOtherEnclosing$1
.super AnonOtherEnclosing$Inner

.field final this$0 LAnonOtherEnclosing;

.method <init>(LAnonOtherEnclosing;LAnonOtherEnclosing;LAnonOtherEnclosing;)V
  .limit stack 3
  .limit locals 4
  aload_0
  aload_2
  putfield AnonOtherEnclosing$1/this$0 LAnonOtherEnclosing;
  aload_0
  aload_1
  aload_3
  invokespecial AnonOtherEnclosing$Inner/<init>(LAnonOtherEnclosing;LAnonOtherEnclosing;)V
  return
.end method

.method val()I
  .limit stack 3
  .limit locals 1
  aload_0
  invokespecial AnonOtherEnclosing$Inner/val()I
  bipush 10
  imul
  aload_0
  getfield AnonOtherEnclosing$1/this$0 LAnonOtherEnclosing;
  getfield AnonOtherEnclosing/factor I
  iadd
  ireturn
.end method
