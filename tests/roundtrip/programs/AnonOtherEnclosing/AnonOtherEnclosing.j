; An ecj-shaped anonymous subclass of an inner class whose creation passes
; another object than `this` as the anonymous class's enclosing instance
; (no Java source can: an unqualified creation always passes `this`).
.class public AnonOtherEnclosing
.super java/lang/Object
.inner_class_attr
.inner_class_spec_attr "AnonOtherEnclosing$Inner" "AnonOtherEnclosing" "Inner" .end .inner_class_spec_attr
.inner_class_spec_attr "AnonOtherEnclosing$1" "AnonOtherEnclosing" "1" .end .inner_class_spec_attr
.end .inner_class_attr

.field factor I

.method <init>(I)V
  .limit stack 2
  .limit locals 2
  aload_0
  invokespecial java/lang/Object/<init>()V
  aload_0
  iload_1
  putfield AnonOtherEnclosing/factor I
  return
.end method

; new Inner(other) { ... } as ecj creates it: this, this, other
.method make(LAnonOtherEnclosing;)LAnonOtherEnclosing$Inner;
  .limit stack 5
  .limit locals 2
  new AnonOtherEnclosing$1
  dup
  aload_0
  aload_0
  aload_1
  invokespecial AnonOtherEnclosing$1/<init>(LAnonOtherEnclosing;LAnonOtherEnclosing;LAnonOtherEnclosing;)V
  areturn
.end method

; the same class with q as its enclosing instance: this, q, other
.method makeOther(LAnonOtherEnclosing;LAnonOtherEnclosing;)LAnonOtherEnclosing$Inner;
  .limit stack 5
  .limit locals 3
  new AnonOtherEnclosing$1
  dup
  aload_0
  aload_2
  aload_1
  invokespecial AnonOtherEnclosing$1/<init>(LAnonOtherEnclosing;LAnonOtherEnclosing;LAnonOtherEnclosing;)V
  areturn
.end method

.method public static main([Ljava/lang/String;)V
  .limit stack 4
  .limit locals 4
  new AnonOtherEnclosing
  dup
  iconst_1
  invokespecial AnonOtherEnclosing/<init>(I)V
  astore_1
  new AnonOtherEnclosing
  dup
  iconst_2
  invokespecial AnonOtherEnclosing/<init>(I)V
  astore_2
  new AnonOtherEnclosing
  dup
  iconst_3
  invokespecial AnonOtherEnclosing/<init>(I)V
  astore_3
  getstatic java/lang/System/out Ljava/io/PrintStream;
  aload_1
  aload_2
  invokevirtual AnonOtherEnclosing/make(LAnonOtherEnclosing;)LAnonOtherEnclosing$Inner;
  invokevirtual AnonOtherEnclosing$Inner/val()I
  invokevirtual java/io/PrintStream/println(I)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  aload_1
  aload_2
  aload_3
  invokevirtual AnonOtherEnclosing/makeOther(LAnonOtherEnclosing;LAnonOtherEnclosing;)LAnonOtherEnclosing$Inner;
  invokevirtual AnonOtherEnclosing$Inner/val()I
  invokevirtual java/io/PrintStream/println(I)V
  getstatic java/lang/System/out Ljava/io/PrintStream;
  aload_3
  aload_1
  aload_2
  invokevirtual AnonOtherEnclosing/makeOther(LAnonOtherEnclosing;LAnonOtherEnclosing;)LAnonOtherEnclosing$Inner;
  invokevirtual AnonOtherEnclosing$Inner/val()I
  invokevirtual java/io/PrintStream/println(I)V
  return
.end method
