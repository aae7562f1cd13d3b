.class AnonOtherEnclosing$Inner
.super java/lang/Object
.inner_class_attr
.inner_class_spec_attr "AnonOtherEnclosing$Inner" "AnonOtherEnclosing" "Inner" .end .inner_class_spec_attr
.end .inner_class_attr

.field final this$0 LAnonOtherEnclosing;
.field p LAnonOtherEnclosing;

.method <init>(LAnonOtherEnclosing;LAnonOtherEnclosing;)V
  .limit stack 2
  .limit locals 3
  aload_0
  aload_1
  putfield AnonOtherEnclosing$Inner/this$0 LAnonOtherEnclosing;
  aload_0
  invokespecial java/lang/Object/<init>()V
  aload_0
  aload_2
  putfield AnonOtherEnclosing$Inner/p LAnonOtherEnclosing;
  return
.end method

.method val()I
  .limit stack 3
  .limit locals 1
  aload_0
  getfield AnonOtherEnclosing$Inner/p LAnonOtherEnclosing;
  getfield AnonOtherEnclosing/factor I
  sipush 1000
  imul
  aload_0
  getfield AnonOtherEnclosing$Inner/this$0 LAnonOtherEnclosing;
  getfield AnonOtherEnclosing/factor I
  iadd
  ireturn
.end method
