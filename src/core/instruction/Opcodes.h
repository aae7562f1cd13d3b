/*
 * Gives names to the opcode numbers a node can carry and folds each wide or double JVM twin onto
 * its short form. The JVM numbers sit in 0 to 255, the range of an opcode byte, so the program's
 * own numbers from 256 up never clash with one read from code. Several JVM groups are laid out in
 * fixed strides, so the distance between two related opcodes can be computed rather than listed.
 */
#ifndef ZQ_CORE_INSTRUCTION_OPCODES_H
#define ZQ_CORE_INSTRUCTION_OPCODES_H

// Opcode numbers carried by instruction nodes.
//
// A node that stands for exactly one JVM instruction keeps that instruction's
// opcode, with four foldings: ldc_w is stored as LDC, goto_w as GOTO, jsr_w as
// JSR and pop2 as POP. Generic families (typed loads, stores, operators,
// returns...) and constructs rebuilt from several instructions carry the
// program's own numbers: 256 to 286 for expressions and simple statements,
// 301 to 321 for structured statements. 287 to 300 and anything above 321
// are never used.
namespace Opcodes {

// JVM instruction set.
const unsigned short NOP = 0;
const unsigned short ACONST_NULL = 1;
// ICONST_M1 to ICONST_5 are contiguous, so the value pushed is the opcode minus ICONST_0: ICONST_3
// gives 6 - 3 = 3 and ICONST_M1 gives 2 - 3 = -1.
const unsigned short ICONST_M1 = 2;
const unsigned short ICONST_0 = 3;
const unsigned short ICONST_1 = 4;
const unsigned short ICONST_2 = 5;
const unsigned short ICONST_3 = 6;
const unsigned short ICONST_4 = 7;
const unsigned short ICONST_5 = 8;
// LCONST, FCONST and DCONST follow the same rule from their own _0 entry: FCONST_2 - FCONST_0 = 13
// - 11 = 2.
const unsigned short LCONST_0 = 9;
const unsigned short LCONST_1 = 10;
const unsigned short FCONST_0 = 11;
const unsigned short FCONST_1 = 12;
const unsigned short FCONST_2 = 13;
const unsigned short DCONST_0 = 14;
const unsigned short DCONST_1 = 15;
// SignatureRules::IsIntConstant tests the literals 16, 17 and 256, which equal BIPUSH, SIPUSH and
// ICONST; the two agree only by value.
const unsigned short BIPUSH = 16;
const unsigned short SIPUSH = 17;
const unsigned short LDC = 18;
// Never kept in a node: FoldedOpcode turns it into LDC.
const unsigned short LDC_W = 19;
const unsigned short LDC2_W = 20;
// ILOAD to ALOAD read a one-byte slot operand, or a two-byte one when WIDE comes first.
const unsigned short ILOAD = 21;
const unsigned short LLOAD = 22;
const unsigned short FLOAD = 23;
const unsigned short DLOAD = 24;
const unsigned short ALOAD = 25;
// The short forms hold the slot in the opcode, four per type in the order int, long, float,
// double, reference: ALOAD_2 = ILOAD_0 + 4 * 4 + 2 = 26 + 18 = 44.
const unsigned short ILOAD_0 = 26;
const unsigned short ILOAD_1 = 27;
const unsigned short ILOAD_2 = 28;
const unsigned short ILOAD_3 = 29;
const unsigned short LLOAD_0 = 30;
const unsigned short LLOAD_1 = 31;
const unsigned short LLOAD_2 = 32;
const unsigned short LLOAD_3 = 33;
const unsigned short FLOAD_0 = 34;
const unsigned short FLOAD_1 = 35;
const unsigned short FLOAD_2 = 36;
const unsigned short FLOAD_3 = 37;
const unsigned short DLOAD_0 = 38;
const unsigned short DLOAD_1 = 39;
const unsigned short DLOAD_2 = 40;
const unsigned short DLOAD_3 = 41;
const unsigned short ALOAD_0 = 42;
const unsigned short ALOAD_1 = 43;
const unsigned short ALOAD_2 = 44;
const unsigned short ALOAD_3 = 45;
// The array loads here and the array stores from IASTORE both run int, long, float, double,
// reference, byte, char, short.
const unsigned short IALOAD = 46;
const unsigned short LALOAD = 47;
const unsigned short FALOAD = 48;
const unsigned short DALOAD = 49;
const unsigned short AALOAD = 50;
const unsigned short BALOAD = 51;
const unsigned short CALOAD = 52;
const unsigned short SALOAD = 53;
const unsigned short ISTORE = 54;
const unsigned short LSTORE = 55;
const unsigned short FSTORE = 56;
const unsigned short DSTORE = 57;
const unsigned short ASTORE = 58;
// Same stride as the loads, counted from ISTORE_0: ASTORE_3 = 59 + 4 * 4 + 3 = 78.
const unsigned short ISTORE_0 = 59;
const unsigned short ISTORE_1 = 60;
const unsigned short ISTORE_2 = 61;
const unsigned short ISTORE_3 = 62;
const unsigned short LSTORE_0 = 63;
const unsigned short LSTORE_1 = 64;
const unsigned short LSTORE_2 = 65;
const unsigned short LSTORE_3 = 66;
const unsigned short FSTORE_0 = 67;
const unsigned short FSTORE_1 = 68;
const unsigned short FSTORE_2 = 69;
const unsigned short FSTORE_3 = 70;
const unsigned short DSTORE_0 = 71;
const unsigned short DSTORE_1 = 72;
const unsigned short DSTORE_2 = 73;
const unsigned short DSTORE_3 = 74;
const unsigned short ASTORE_0 = 75;
const unsigned short ASTORE_1 = 76;
const unsigned short ASTORE_2 = 77;
const unsigned short ASTORE_3 = 78;
const unsigned short IASTORE = 79;
const unsigned short LASTORE = 80;
const unsigned short FASTORE = 81;
const unsigned short DASTORE = 82;
const unsigned short AASTORE = 83;
const unsigned short BASTORE = 84;
const unsigned short CASTORE = 85;
const unsigned short SASTORE = 86;
const unsigned short POP = 87;
// Stored as POP by FoldedOpcode.
const unsigned short POP2 = 88;
const unsigned short DUP = 89;
const unsigned short DUP_X1 = 90;
const unsigned short DUP_X2 = 91;
const unsigned short DUP2 = 92;
const unsigned short DUP2_X1 = 93;
const unsigned short DUP2_X2 = 94;
const unsigned short SWAP = 95;
// IADD to DREM step through int, long, float and double, four per operator: LMUL = IMUL + 1 and
// DDIV = IDIV + 3.
const unsigned short IADD = 96;
const unsigned short LADD = 97;
const unsigned short FADD = 98;
const unsigned short DADD = 99;
const unsigned short ISUB = 100;
const unsigned short LSUB = 101;
const unsigned short FSUB = 102;
const unsigned short DSUB = 103;
const unsigned short IMUL = 104;
const unsigned short LMUL = 105;
const unsigned short FMUL = 106;
const unsigned short DMUL = 107;
const unsigned short IDIV = 108;
const unsigned short LDIV = 109;
const unsigned short FDIV = 110;
const unsigned short DDIV = 111;
const unsigned short IREM = 112;
const unsigned short LREM = 113;
const unsigned short FREM = 114;
const unsigned short DREM = 115;
const unsigned short INEG = 116;
const unsigned short LNEG = 117;
const unsigned short FNEG = 118;
const unsigned short DNEG = 119;
// Shifts and the bitwise operators have only int and long forms, alternating: LAND = IAND + 1.
const unsigned short ISHL = 120;
const unsigned short LSHL = 121;
const unsigned short ISHR = 122;
const unsigned short LSHR = 123;
const unsigned short IUSHR = 124;
const unsigned short LUSHR = 125;
const unsigned short IAND = 126;
const unsigned short LAND = 127;
const unsigned short IOR = 128;
const unsigned short LOR = 129;
const unsigned short IXOR = 130;
const unsigned short LXOR = 131;
// IINC carries a slot and a signed increment, one byte each, or two each after WIDE.
const unsigned short IINC = 132;
const unsigned short I2L = 133;
const unsigned short I2F = 134;
const unsigned short I2D = 135;
const unsigned short L2I = 136;
const unsigned short L2F = 137;
const unsigned short L2D = 138;
const unsigned short F2I = 139;
const unsigned short F2L = 140;
const unsigned short F2D = 141;
const unsigned short D2I = 142;
const unsigned short D2L = 143;
const unsigned short D2F = 144;
const unsigned short I2B = 145;
const unsigned short I2C = 146;
const unsigned short I2S = 147;
const unsigned short LCMP = 148;
const unsigned short FCMPL = 149;
const unsigned short FCMPG = 150;
const unsigned short DCMPL = 151;
const unsigned short DCMPG = 152;
// IFEQ to IFLE compare one int with zero; IF_ICMPEQ to IF_ICMPLE repeat the same six conditions
// for two ints, so IF_ICMPLT = IFLT + 6 = 161.
const unsigned short IFEQ = 153;
const unsigned short IFNE = 154;
const unsigned short IFLT = 155;
const unsigned short IFGE = 156;
const unsigned short IFGT = 157;
const unsigned short IFLE = 158;
const unsigned short IF_ICMPEQ = 159;
const unsigned short IF_ICMPNE = 160;
const unsigned short IF_ICMPLT = 161;
const unsigned short IF_ICMPGE = 162;
const unsigned short IF_ICMPGT = 163;
const unsigned short IF_ICMPLE = 164;
const unsigned short IF_ACMPEQ = 165;
const unsigned short IF_ACMPNE = 166;
// GOTO_W and JSR_W are kept as GOTO and JSR, so a node's jump width is not recorded in its opcode.
const unsigned short GOTO = 167;
const unsigned short JSR = 168;
const unsigned short RET = 169;
// The two switches have no fixed length; NextInstructionOffset measures them instead of using
// OperandLengths.
const unsigned short TABLESWITCH = 170;
const unsigned short LOOKUPSWITCH = 171;
const unsigned short IRETURN = 172;
const unsigned short LRETURN = 173;
const unsigned short FRETURN = 174;
const unsigned short DRETURN = 175;
const unsigned short ARETURN = 176;
const unsigned short RETURN = 177;
const unsigned short GETSTATIC = 178;
const unsigned short PUTSTATIC = 179;
const unsigned short GETFIELD = 180;
const unsigned short PUTFIELD = 181;
const unsigned short INVOKEVIRTUAL = 182;
const unsigned short INVOKESPECIAL = 183;
const unsigned short INVOKESTATIC = 184;
const unsigned short INVOKEINTERFACE = 185;
const unsigned short INVOKEDYNAMIC = 186;
const unsigned short NEW = 187;
const unsigned short NEWARRAY = 188;
const unsigned short ANEWARRAY = 189;
const unsigned short ARRAYLENGTH = 190;
const unsigned short ATHROW = 191;
const unsigned short CHECKCAST = 192;
const unsigned short INSTANCEOF = 193;
const unsigned short MONITORENTER = 194;
const unsigned short MONITOREXIT = 195;
// WIDE changes the operand size of the instruction after it, so NextWideOffset measures the two
// together.
const unsigned short WIDE = 196;
const unsigned short MULTIANEWARRAY = 197;
const unsigned short IFNULL = 198;
const unsigned short IFNONNULL = 199;
const unsigned short GOTO_W = 200;
const unsigned short JSR_W = 201;
// Last JVM number named here; nothing is named from 203 to 255.
const unsigned short BREAKPOINT = 202;

// Generic families and rebuilt expressions.
const unsigned short ICONST = 256;
// LCONST, FCONST and DCONST share ICONST's range, but IsIntConstant counts only ICONST among them.
const unsigned short LCONST = 257;
const unsigned short FCONST = 258;
const unsigned short DCONST = 259;
const unsigned short IF = 260;
const unsigned short IFCMP = 261;
const unsigned short IFXNULL = 262;
const unsigned short DUPLOAD = 263;
const unsigned short DUPSTORE = 264;
// The opcodes of AssignmentInstruction, UnaryOperatorInstruction and BinaryOperatorInstruction;
// the binary class also accepts any opcode through its first constructor.
const unsigned short ASSIGNMENT = 265;
const unsigned short UNARYOPERATOR = 266;
const unsigned short BINARYOPERATOR = 267;
const unsigned short LOAD = 268;
// StoreInstruction carries STORE for lstore, fstore and dstore, while istore and astore keep 54
// and 58.
const unsigned short STORE = 269;
const unsigned short EXCEPTIONLOAD = 270;
const unsigned short ARRAYLOAD = 271;
const unsigned short ARRAYSTORE = 272;
// VALUERETURN marks a ReturnInstruction; a plain return keeps RETURN.
const unsigned short VALUERETURN = 273;
const unsigned short INVOKENEW = 274;
const unsigned short CONVERT = 275;
const unsigned short WIDENINGCONVERT = 276;
const unsigned short PREINCREMENT = 277;
const unsigned short POSTINCREMENT = 278;
const unsigned short RETURNADDRESSLOAD = 279;
const unsigned short TERNARYOPSTORE = 280;
const unsigned short TERNARYOPERATOR = 281;
const unsigned short INITARRAY = 282;
const unsigned short NEWINITARRAY = 283;
const unsigned short COMPLEXCONDITIONALBRANCH = 284;
const unsigned short OUTERCLASSTHIS = 285;
// Carried by AssertInstruction, whose message may be absent.
const unsigned short ASSERT = 286;

// Structured statements.
const unsigned short WHILE = 301;
const unsigned short DOWHILE = 302;
const unsigned short INFINITELOOP = 303;
const unsigned short FOR = 304;
const unsigned short FOREACH = 305;
const unsigned short IFTHEN = 306;
const unsigned short IFTHENELSE = 307;
const unsigned short IFCONTINUE = 308;
const unsigned short IFBREAK = 309;
const unsigned short IFBREAKLABEL = 310;
const unsigned short CONTINUE = 311;
const unsigned short BREAK = 312;
const unsigned short BREAKLABEL = 313;
const unsigned short SWITCH = 314;
const unsigned short ENUMSWITCH = 315;
const unsigned short STRINGSWITCH = 316;
const unsigned short DECLARATION = 317;
const unsigned short TRY = 318;
const unsigned short SYNCHRONIZED = 319;
const unsigned short LABEL = 320;
// continue to the label of an enclosing loop; wraps the jump (a goto, or a
// conditional branch written as its if).
const unsigned short CONTINUELABEL = 321;
// A block of statements, only ever the statement of a label: the jumps that
// leave it are labelled breaks to the statement after it.
const unsigned short BLOCK = 322;

// The opcode a node stores for a JVM instruction that has a wide or double
// twin: ldc_w, goto_w, jsr_w and pop2 are kept as ldc, goto, jsr and pop
// (a long or double is one node, so pop2 removes one node like pop).
inline unsigned short FoldedOpcode(unsigned short jvmOpcode)
{
    // LDC_W, GOTO_W, JSR_W and POP2 are the only inputs changed; every other number, the program's
    // own included, comes back as is, so folding twice equals folding once.
    switch (jvmOpcode) {
    case LDC_W:
        return LDC;
    case GOTO_W:
        return GOTO;
    case JSR_W:
        return JSR;
    case POP2:
        return POP;
    default:
        return jvmOpcode;
    }
}

} // namespace Opcodes

#endif
