; javac's |= accessor of a boolean field, called once with a constant 1 and
; once with an int that is not certainly 0 or 1 (v & 3): the second call
; and the accessor must stay as they are (the first may become a compound
; assignment).
.class public BooleanAccessorIntOperand
.super java/lang/Object

.field private flag Z

.method public <init>()V
  .limit stack 1
  .limit locals 1
  aload_0
  invokespecial java/lang/Object/<init>()V
  return
.end method

.method static access$076(LBooleanAccessorIntOperand;I)Z
  .limit stack 3
  .limit locals 2
  aload_0
  dup
  getfield BooleanAccessorIntOperand/flag Z
  iload_1
  ior
  i2b
  dup_x1
  putfield BooleanAccessorIntOperand/flag Z
  ireturn
.end method

.method static run(I)Ljava/lang/String;
  .limit stack 3
  .limit locals 3
  new BooleanAccessorIntOperand
  dup
  invokespecial BooleanAccessorIntOperand/<init>()V
  astore_1
  aload_1
  iload_0
  iconst_3
  iand
  invokestatic BooleanAccessorIntOperand/access$076(LBooleanAccessorIntOperand;I)Z
  istore_2
  new java/lang/StringBuilder
  dup
  invokespecial java/lang/StringBuilder/<init>()V
  iload_2
  invokevirtual java/lang/StringBuilder/append(Z)Ljava/lang/StringBuilder;
  bipush 32
  invokevirtual java/lang/StringBuilder/append(C)Ljava/lang/StringBuilder;
  aload_1
  iconst_1
  invokestatic BooleanAccessorIntOperand/access$076(LBooleanAccessorIntOperand;I)Z
  invokevirtual java/lang/StringBuilder/append(Z)Ljava/lang/StringBuilder;
  invokevirtual java/lang/StringBuilder/toString()Ljava/lang/String;
  areturn
.end method

.method public static main([Ljava/lang/String;)V
  .limit stack 3
  .limit locals 2
  iconst_0
  istore_1
Loop:
  iload_1
  iconst_5
  if_icmpge Done
  getstatic java/lang/System/out Ljava/io/PrintStream;
  iload_1
  invokestatic BooleanAccessorIntOperand/run(I)Ljava/lang/String;
  invokevirtual java/io/PrintStream/println(Ljava/lang/String;)V
  iinc 1 1
  goto Loop
Done:
  return
.end method
