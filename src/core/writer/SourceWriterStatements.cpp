// Method bodies: the statement writer. It prints keywords, parentheses and
// separators itself, leaves every expression and condition to the visitor,
// and tells the printer where blocks, single-statement blocks and case
// labels begin and end; braces, indentation and line breaks are the
// printer's.
#include "core/writer/SourceWriter.h"

#include <vector>

#include "core/analysis/ClassMentions.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"
#include "core/printer/BasePrinter.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "core/util/Exception.h"
#include "core/util/StringConstants.h"
#include "core/util/TextUtil.h"
#include "core/writer/FastSourceWriterVisitor.h"

namespace {

// Falls back to the given line when the instruction is null, e.g. when a loop has no test node,
// the loop statement's own line is used.
unsigned short LineOf(Instruction* instruction, unsigned short otherwise)
{
    return instruction != nullptr ? instruction->lineNumber : otherwise;
}

// Whether the statement, written with single-statement bodies, ends in an
// if statement whose else part a following "else" could be taken for: an
// if, or a loop or label whose one statement ends so.
bool EndsWithIf(Instruction* statement)
{
    // The walk stops after DepthLimit::MAX_TREE_DEPTH steps and answers false, so a chain deeper
    // than that bound cannot keep it looping.
    for (unsigned int steps = 0; statement != nullptr && steps < DepthLimit::MAX_TREE_DEPTH; steps++) {
        switch (statement->opcode) {
        case Opcodes::IFTHEN:
        case Opcodes::IFTHENELSE:
            return true;
        case Opcodes::WHILE:
        case Opcodes::FOR:
        case Opcodes::FOREACH:
        case Opcodes::INFINITELOOP: {
            FastList* loop = As<FastList>(statement);
            // A loop with zero statements or several statements is written in braces, so its tail
            // cannot capture a following else.
            if (loop->instructions.count != 1)
                return false;
            statement = loop->instructions.items[0];
            break;
        }
        case Opcodes::LABEL:
            // A label prints its statement right after "labelN: ", so the question passes to that
            // statement.
            statement = As<FastLabel>(statement)->instruction;
            break;
        default:
            return false;
        }
    }
    return false;
}

// The format must hold exactly one %lld conversion for value.
wxString FormatOffset(const wxChar* format, long long value)
{
    return wxString::Format(format, value);
}

// continue label12; for a goto, if (condition) continue label12; for a
// conditional branch: the label names the loop whose continue point the
// jump reaches, and the placing of labels gives it the label's number.
void WriteContinueLabel(BasePrinter* printer, FastSourceWriterVisitor* visitor, Instruction* statement)
{
    // The node wraps the jump, and the jump's target offset is the number printed after "label".
    Instruction* wrapped = As<FastInstruction>(statement)->instruction;
    BranchInstruction* jump = As<BranchInstruction>(wrapped);
    unsigned short line = statement->lineNumber;
    // Any opcode other than GOTO is a conditional branch, and the visitor prints its condition.
    bool conditional = wrapped->opcode != Opcodes::GOTO;
    if (conditional) {
        line = wrapped->lineNumber;
        printer->PrintKeyword(line, StringConstants::KEYWORD_IF);
        printer->Print(line, wxT(" ("));
        // The visitor returns the last line it printed on, so the close parenthesis lands on that
        // line.
        unsigned short last = visitor->Visit(wrapped);
        printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
        printer->StartOfSingleStatementBlock();
        line = 0;
    }
    printer->PrintKeyword(line, StringConstants::KEYWORD_CONTINUE);
    printer->Print(line, StringConstants::SPACE);
    printer->Print(line, wxT("label"));
    printer->Print(line, FormatOffset(wxT("%lld"), jump->GetTarget()));
    printer->Print(line, StringConstants::SEMICOLON);
    if (conditional) {
        // The line ends before the block closes, so the continue stays inside the indented body.
        // The unconditional form leaves the line end to the caller.
        printer->EndOfLine();
        printer->EndOfSingleStatementBlock();
    }
}

} // namespace

// ---- Bodies ----

namespace {

// The local classes declared right before the statement (class Box { ... }).
bool WriteLocalClassesBefore(BasePrinter* printer, FastSourceWriterVisitor* visitor, ClassFile* classFile,
                             Instruction* statement)
{
    // Gathers the inner classes whose localDeclarationBefore is this statement, in innerClassFiles
    // order.
    std::vector<ClassFile*> pending;
    PtrList<ClassFile>& inner = classFile->innerClassFiles;
    for (unsigned int i = 0; i < inner.count; i++) {
        ClassFile* local = inner.items[i];
        if (local != nullptr && local->localDeclarationBefore == statement)
            pending.push_back(local);
    }
    // With a null printer this is only a query: callers ask whether local classes precede the
    // statement, and nothing is written.
    if (printer == nullptr)
        return !pending.empty();
    bool any = !pending.empty();
    // A class that extends or names another one declared here comes after
    // it (its body sees only the classes declared before it).
    while (!pending.empty()) {
        // next stays 0 when every class waits on another one, e.g. two classes that name each
        // other. The first class is then written anyway, so each pass still removes one class and
        // the loop ends.
        size_t next = 0;
        for (size_t i = 0; i < pending.size(); i++) {
            bool waits = false;
            // Class i waits while some other pending class j is its superclass or is named
            // anywhere in i's body.
            for (size_t j = 0; j < pending.size(); j++)
                waits = waits || (j != i && (pending[j]->thisClassName == pending[i]->superClassName ||
                                             BodyNamesClass(pending[i], pending[j]->thisClassName, false)));
            if (!waits) {
                next = i;
                break;
            }
        }
        visitor->WriteLocalClassDeclaration(pending[next]);
        printer->EndOfLine();
        // One class is removed per pass, so n classes take n passes. Each pass checks every pair,
        // so the work grows with the cube of n.
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(next));
    }
    return any;
}

} // namespace

void SourceWriter::WriteStatements(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                                   ClassFile* classFile, Method* method)
{
    // One visitor serves the whole body, so its depth counter and local variable table are shared
    // by every nested statement.
    FastSourceWriterVisitor visitor(preferences, printer, references, &classFile->constants, &method->localVariables,
                                    classFile, method->accessFlags);
    PtrList<Instruction>& statements = method->statements;
    for (unsigned int i = 0; i < statements.count; i++) {
        // Null slots are skipped. The local classes are written before the statement they precede,
        // and each statement ends its own line.
        if (statements.items[i] == nullptr)
            continue;
        WriteLocalClassesBefore(printer, &visitor, classFile, statements.items[i]);
        WriteStatement(printer, &visitor, references, classFile, method, statements.items[i]);
        printer->EndOfLine();
    }
}

void SourceWriter::WriteStatementList(BasePrinter* printer, FastSourceWriterVisitor* visitor,
                                      ReferenceMap* references, ClassFile* classFile, Method* method,
                                      PtrList<Instruction>& list)
{
    // The same loop as WriteStatements, but it reuses the caller's visitor for a nested list, so
    // depth keeps counting across levels.
    for (unsigned int i = 0; i < list.count; i++) {
        if (list.items[i] == nullptr)
            continue;
        WriteLocalClassesBefore(printer, visitor, classFile, list.items[i]);
        WriteStatement(printer, visitor, references, classFile, method, list.items[i]);
        printer->EndOfLine();
    }
}

void SourceWriter::WriteBlock(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                              ClassFile* classFile, Method* method, PtrList<Instruction>& list, bool single)
{
    // An empty body prints a bare semicolon, e.g. while (x);
    if (list.count == 0) {
        printer->Print(0, StringConstants::SEMICOLON);
    } else if (list.count == 1 && single && !WriteLocalClassesBefore(nullptr, visitor, classFile, list.items[0])) {
        printer->StartOfSingleStatementBlock();
        WriteStatement(printer, visitor, references, classFile, method, list.items[0]);
        // The statement's line ends before EndOfSingleStatementBlock, so the printer closes the
        // line inside the indented body.
        printer->EndOfLine();
        printer->EndOfSingleStatementBlock();
    } else {
        printer->StartOfStatementsBlock();
        WriteStatementList(printer, visitor, references, classFile, method, list);
        printer->EndOfStatementsBlock();
    }
}

// ---- Dispatch ----

void SourceWriter::WriteStatement(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                  ClassFile* classFile, Method* method, Instruction* statement)
{
    // A null statement writes nothing.
    if (statement == nullptr)
        return;
    // Nested statements recurse here: they count against the same bound as
    // the expressions inside them.
    ByteCodeSourceWriterVisitor::DepthScope scope(visitor->depth);
    unsigned short line = statement->lineNumber;
    switch (statement->opcode) {
    // Conditional branches the structuring left raw become if (...) goto N.
    case Opcodes::IF:
    case Opcodes::IFCMP:
    case Opcodes::IFXNULL:
    case Opcodes::COMPLEXCONDITIONALBRANCH:
        WriteIfGoto(printer, visitor, statement);
        return;
    case Opcodes::TABLESWITCH:
    case Opcodes::LOOKUPSWITCH:
        // Raw jump tables are printed with their offsets inside an error span.
        WriteRawSwitch(printer, visitor, statement);
        return;
    case Opcodes::WHILE:
        WriteWhile(printer, visitor, references, classFile, method, statement);
        return;
    case Opcodes::DOWHILE:
        WriteDoWhile(printer, visitor, references, classFile, method, statement);
        return;
    case Opcodes::INFINITELOOP:
        WriteInfiniteLoop(printer, visitor, references, classFile, method, statement);
        return;
    case Opcodes::FOR:
        WriteFor(printer, visitor, references, classFile, method, statement);
        return;
    case Opcodes::FOREACH:
        WriteForEach(printer, visitor, references, classFile, method, statement);
        return;
    case Opcodes::IFTHEN:
        // A standalone if-then may drop its braces. Within an if-else chain, WriteIfThenElse makes
        // that choice instead.
        WriteIfThen(printer, visitor, references, classFile, method, statement, true);
        return;
    case Opcodes::IFTHENELSE:
        WriteIfThenElse(printer, visitor, references, classFile, method, statement);
        return;
    case Opcodes::IFCONTINUE:
    case Opcodes::IFBREAK:
        WriteIfBreakOrContinue(printer, visitor, statement);
        return;
    case Opcodes::IFBREAKLABEL:
        WriteIfBreakLabel(printer, visitor, statement);
        return;
    case Opcodes::CONTINUE:
        printer->PrintKeyword(line, StringConstants::KEYWORD_CONTINUE);
        printer->Print(line, StringConstants::SEMICOLON);
        return;
    case Opcodes::BREAK:
        printer->PrintKeyword(line, StringConstants::KEYWORD_BREAK);
        printer->Print(line, StringConstants::SEMICOLON);
        return;
    case Opcodes::BREAKLABEL:
        WriteBreakLabel(printer, statement);
        return;
    case Opcodes::CONTINUELABEL:
        WriteContinueLabel(printer, visitor, statement);
        return;
    case Opcodes::SWITCH:
        WriteSwitch(printer, visitor, references, classFile, method, statement);
        return;
    case Opcodes::ENUMSWITCH:
        WriteEnumSwitch(printer, visitor, references, classFile, method, statement);
        return;
    case Opcodes::STRINGSWITCH:
        WriteStringSwitch(printer, visitor, references, classFile, method, statement);
        return;
    case Opcodes::TRY:
        WriteTry(printer, visitor, references, classFile, method, statement);
        return;
    case Opcodes::SYNCHRONIZED:
        WriteSynchronized(printer, visitor, references, classFile, method, statement);
        return;
    case Opcodes::LABEL:
        WriteLabel(printer, visitor, references, classFile, method, statement);
        return;
    case Opcodes::BLOCK:
        // A bare block passes single as false, so it is always braced, except when it is empty and
        // prints only a semicolon.
        WriteBlock(printer, visitor, references, classFile, method, As<FastList>(statement)->instructions, false);
        return;
    default: {
        // Any other opcode is an expression statement. The visitor prints it, and the semicolon
        // lands on the last line the visitor used.
        unsigned short last = visitor->Visit(statement);
        printer->Print(last, StringConstants::SEMICOLON);
        return;
    }
    }
}

// ---- Jumps ----

// if (condition) goto 15; for a conditional jump left unstructured.
void SourceWriter::WriteIfGoto(BasePrinter* printer, FastSourceWriterVisitor* visitor, Instruction* statement)
{
    // goto is not Java: the number printed is the absolute bytecode offset the jump reaches.
    BranchInstruction* jump = As<BranchInstruction>(statement);
    unsigned short line = statement->lineNumber;
    printer->PrintKeyword(line, StringConstants::KEYWORD_IF);
    printer->Print(line, wxT(" ("));
    // The line the visitor returns is ignored here, so ") goto N;" is printed on the if's line.
    visitor->Visit(statement);
    printer->Print(line, wxT(") "));
    printer->PrintKeyword(line, StringConstants::KEYWORD_GOTO);
    printer->Print(line, FormatOffset(wxT(" %lld;"), jump->GetTarget()));
}

// switch (k) { case 1: goto 28; default: goto 40; } for a jump table left
// unstructured: every target is shown, marked as not Java.
void SourceWriter::WriteRawSwitch(BasePrinter* printer, FastSourceWriterVisitor* visitor, Instruction* statement)
{
    Switch* node = As<Switch>(statement);
    // The visitor prints the switch head and returns its last line. The whole body is then printed
    // on that line inside an error span.
    unsigned short line = visitor->Visit(statement);
    // Table offsets are relative to the switch instruction's own offset: with offset 20 and an
    // entry of 8, the target is 28.
    long long base = node->offset;
    printer->StartOfError();
    printer->Print(line, wxT(" {"));
    for (unsigned int i = 0; i < node->offsets.size; i++) {
        long long key;
        // tableswitch keys run low, low+1, and so on by position, while lookupswitch stores each
        // key. Widening to long long keeps low + i from overflowing int.
        if (node->opcode == Opcodes::TABLESWITCH)
            key = static_cast<long long>(As<TableSwitch>(statement)->low) + i;
        else
            key = As<LookupSwitch>(statement)->keys.Get(i);
        printer->Print(line, wxString::Format(wxT(" case %lld: goto %lld;"), key, base + node->offsets.items[i]));
    }
    printer->Print(line, FormatOffset(wxT(" default: goto %lld; }"), base + node->defaultOffset));
    printer->EndOfError();
}

void SourceWriter::WriteIfBreakOrContinue(BasePrinter* printer, FastSourceWriterVisitor* visitor,
                                          Instruction* statement)
{
    // The node wraps its condition. When the condition is null, LineOf falls back to the
    // statement's line.
    Instruction* condition = As<FastInstruction>(statement)->instruction;
    unsigned short testLine = LineOf(condition, statement->lineNumber);
    printer->PrintKeyword(testLine, StringConstants::KEYWORD_IF);
    printer->Print(testLine, wxT(" ("));
    unsigned short last = visitor->WriteCondition(condition);
    printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
    printer->StartOfSingleStatementBlock();
    printer->PrintKeyword(0, statement->opcode == Opcodes::IFCONTINUE ? StringConstants::KEYWORD_CONTINUE
                                                                      : StringConstants::KEYWORD_BREAK);
    printer->Print(0, StringConstants::SEMICOLON);
    printer->EndOfSingleStatementBlock();
}

void SourceWriter::WriteIfBreakLabel(BasePrinter* printer, FastSourceWriterVisitor* visitor, Instruction* statement)
{
    Instruction* condition = As<FastInstruction>(statement)->instruction;
    // The condition is itself the branch, and its target can name the label when the node carries
    // none.
    BranchInstruction* jump = As<BranchInstruction>(condition);
    unsigned short testLine = condition->lineNumber;
    printer->PrintKeyword(testLine, StringConstants::KEYWORD_IF);
    printer->Print(testLine, wxT(" ("));
    unsigned short last = visitor->WriteCondition(condition);
    printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
    printer->StartOfSingleStatementBlock();
    printer->PrintKeyword(0, StringConstants::KEYWORD_BREAK);
    printer->Print(0, StringConstants::SPACE);
    printer->Print(0, wxT("label"));
    // A label of 0 or more set on the node wins. A negative label falls back to the jump's target
    // offset, e.g. label -1 with target 40 prints break label40.
    long long label = As<FastInstruction>(statement)->label;
    printer->Print(0, FormatOffset(wxT("%lld;"), label >= 0 ? label : jump->GetTarget()));
    // The line ends before the single-statement block closes, as in WriteContinueLabel.
    printer->EndOfLine();
    printer->EndOfSingleStatementBlock();
}

void SourceWriter::WriteBreakLabel(BasePrinter* printer, Instruction* statement)
{
    Instruction* wrapped = As<FastInstruction>(statement)->instruction;
    unsigned short line = statement->lineNumber;
    printer->PrintKeyword(line, StringConstants::KEYWORD_BREAK);
    // A break-label node without a wrapped jump prints a plain "break;".
    if (wrapped != nullptr) {
        BranchInstruction* jump = As<BranchInstruction>(wrapped);
        printer->Print(line, StringConstants::SPACE);
        printer->Print(line, wxT("label"));
        long long label = As<FastInstruction>(statement)->label;
        printer->Print(line, FormatOffset(wxT("%lld"), label >= 0 ? label : jump->GetTarget()));
    }
    printer->Print(line, StringConstants::SEMICOLON);
}

void SourceWriter::WriteLabel(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                              ClassFile* classFile, Method* method, Instruction* statement)
{
    FastLabel* label = As<FastLabel>(statement);
    unsigned short line = statement->lineNumber;
    printer->Print(line, wxT("label"));
    // The name is "label" followed by the labeled statement's own offset, e.g. label42:.
    printer->Print(line, FormatOffset(wxT("%lld"), statement->offset));
    printer->Print(line, StringConstants::COLON);
    // A label without a statement prints only "labelN:".
    if (label->instruction != nullptr) {
        printer->Print(line, StringConstants::SPACE);
        WriteStatement(printer, visitor, references, classFile, method, label->instruction);
    }
}

// ---- Loops ----

void SourceWriter::WriteWhile(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                              ClassFile* classFile, Method* method, Instruction* statement)
{
    FastTestList* loop = As<FastTestList>(statement);
    // The while keyword carries the test's line when there is a test, and otherwise the loop's
    // line.
    unsigned short testLine = LineOf(loop->test, statement->lineNumber);
    printer->PrintKeyword(testLine, StringConstants::KEYWORD_WHILE);
    printer->Print(testLine, wxT(" ("));
    unsigned short last = visitor->WriteCondition(loop->test);
    printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
    WriteBlock(printer, visitor, references, classFile, method, loop->instructions, true);
}

void SourceWriter::WriteDoWhile(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                ClassFile* classFile, Method* method, Instruction* statement)
{
    FastTestList* loop = As<FastTestList>(statement);
    unsigned short testLine = LineOf(loop->test, statement->lineNumber);
    printer->PrintKeyword(0, StringConstants::KEYWORD_DO);
    WriteBlock(printer, visitor, references, classFile, method, loop->instructions, true);
    printer->PrintKeyword(testLine, StringConstants::KEYWORD_WHILE);
    printer->Print(testLine, wxT(" ("));
    unsigned short last = visitor->WriteCondition(loop->test);
    printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
    printer->Print(testLine, StringConstants::SEMICOLON);
}

void SourceWriter::WriteInfiniteLoop(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                     ClassFile* classFile, Method* method, Instruction* statement)
{
    FastList* loop = As<FastList>(statement);
    printer->PrintKeyword(0, StringConstants::KEYWORD_WHILE);
    printer->Print(0, wxT(" ("));
    printer->PrintKeyword(0, StringConstants::KEYWORD_TRUE);
    printer->Print(0, StringConstants::CLOSE_PARENTHESIS);
    WriteBlock(printer, visitor, references, classFile, method, loop->instructions, true);
}

void SourceWriter::WriteFor(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                            ClassFile* classFile, Method* method, Instruction* statement)
{
    FastFor* loop = As<FastFor>(statement);
    unsigned short line = statement->lineNumber;
    printer->PrintKeyword(line, StringConstants::KEYWORD_FOR);
    printer->Print(line, wxT(" ("));
    // Any of init, test and inc may be null, and then nothing is printed between its separators;
    // with all three missing the head reads for (; ; ).
    unsigned short last = loop->init != nullptr ? visitor->Visit(loop->init) : line;
    printer->Print(last, wxT("; "));
    last = loop->test != nullptr ? visitor->WriteCondition(loop->test) : line;
    printer->Print(last, wxT("; "));
    last = loop->inc != nullptr ? visitor->Visit(loop->inc) : line;
    printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
    WriteBlock(printer, visitor, references, classFile, method, loop->instructions, true);
}

void SourceWriter::WriteForEach(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                ClassFile* classFile, Method* method, Instruction* statement)
{
    FastForEach* loop = As<FastForEach>(statement);
    unsigned short line = statement->lineNumber;
    printer->PrintKeyword(line, StringConstants::KEYWORD_FOR);
    printer->Print(line, wxT(" ("));
    // variable prints the loop variable's declaration and values prints the iterated expression,
    // e.g. for (String s : names).
    unsigned short last = visitor->Visit(loop->variable);
    printer->Print(last, wxT(" : "));
    last = visitor->Visit(loop->values);
    printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
    WriteBlock(printer, visitor, references, classFile, method, loop->instructions, true);
}

// ---- If statements ----

void SourceWriter::WriteIfThen(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                               ClassFile* classFile, Method* method, Instruction* statement, bool single)
{
    // single lets the caller choose braces: WriteStatement passes true, and an else-if passes the
    // brace choice made for its whole chain.
    FastTestList* node = As<FastTestList>(statement);
    unsigned short testLine = LineOf(node->test, statement->lineNumber);
    printer->PrintKeyword(testLine, StringConstants::KEYWORD_IF);
    printer->Print(testLine, wxT(" ("));
    unsigned short last = visitor->WriteCondition(node->test);
    printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
    WriteBlock(printer, visitor, references, classFile, method, node->instructions, single);
}

bool SourceWriter::IsSingleStatementChain(Instruction* ifThenElse)
{
    FastTest2Lists* node = As<FastTest2Lists>(ifThenElse);
    for (;;) {
        // Any then part with two or more statements forces braces on the whole chain.
        if (node->instructions.count >= 2)
            return false;
        PtrList<Instruction>& otherwise = node->elseInstructions;
        if (otherwise.count == 0)
            return true;
        if (otherwise.count >= 2)
            return false;
        // A null slot in the else list counts as a single statement.
        Instruction* next = otherwise.items[0];
        if (next == nullptr)
            return true;
        if (next->opcode == Opcodes::IFTHENELSE) {
            node = As<FastTest2Lists>(next);
            continue;
        }
        // A last else-if without an else is single when its body holds at most one statement. For
        // example, if (a) x(); else if (b) { y(); z(); } gives false, so every branch gets braces.
        if (next->opcode == Opcodes::IFTHEN)
            return As<FastTestList>(next)->instructions.count < 2;
        // A lone else statement of any other kind counts as single.
        return true;
    }
}

void SourceWriter::WriteIfThenElse(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                   ClassFile* classFile, Method* method, Instruction* statement)
{
    // The brace choice is made once for the whole chain, so every branch is written alike.
    bool single = IsSingleStatementChain(statement);
    FastTest2Lists* node = As<FastTest2Lists>(statement);
    for (;;) {
        unsigned short testLine = LineOf(node->test, node->lineNumber);
        printer->PrintKeyword(testLine, StringConstants::KEYWORD_IF);
        printer->Print(testLine, wxT(" ("));
        unsigned short last = visitor->WriteCondition(node->test);
        printer->Print(last, StringConstants::CLOSE_PARENTHESIS);

        // A then part that ends in an if statement always gets braces, so
        // that the else cannot attach to the inner if.
        PtrList<Instruction>& then = node->instructions;
        if (then.count == 1 && EndsWithIf(then.items[0])) {
            printer->StartOfStatementsBlock();
            WriteStatementList(printer, visitor, references, classFile, method, then);
            printer->EndOfStatementsBlock();
        } else {
            WriteBlock(printer, visitor, references, classFile, method, then, single);
        }

        PtrList<Instruction>& otherwise = node->elseInstructions;
        // An else part that declares a local class is a block of its own.
        Instruction* next = otherwise.count == 1 ? otherwise.items[0] : nullptr;
        // The query form, with a null printer, checks for local classes before that statement; if
        // there are any, the else part goes through WriteBlock below.
        if (next != nullptr && WriteLocalClassesBefore(nullptr, visitor, classFile, next))
            next = nullptr;
        // An else-if without its own else ends the chain. The depth scope lasts only for that one
        // call.
        if (next != nullptr && next->opcode == Opcodes::IFTHEN) {
            printer->PrintKeyword(next->lineNumber, StringConstants::KEYWORD_ELSE);
            printer->Print(next->lineNumber, StringConstants::SPACE);
            // The else-if counts as one more level of nesting.
            ByteCodeSourceWriterVisitor::DepthScope scope(visitor->depth);
            WriteIfThen(printer, visitor, references, classFile, method, next, single);
            return;
        }
        // An if-else in the else slot continues the loop with the next node, so the chain is
        // printed iteratively, one if after another.
        if (next != nullptr && next->opcode == Opcodes::IFTHENELSE) {
            printer->PrintKeyword(next->lineNumber, StringConstants::KEYWORD_ELSE);
            printer->Print(next->lineNumber, StringConstants::SPACE);
            node = As<FastTest2Lists>(next);
            continue;
        }
        // Any other else part is written through WriteBlock, using the chain's brace choice.
        printer->PrintKeyword(0, StringConstants::KEYWORD_ELSE);
        WriteBlock(printer, visitor, references, classFile, method, otherwise, single);
        return;
    }
}

// ---- Switches ----

namespace {

// The frame of every switch: "switch (key) {", the groups, "}". An empty
// default group at the end is left out; `writeLabel` writes a case value.
template <typename LabelWriter>
void WriteSwitchFrame(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                      ClassFile* classFile, Method* method, FastSwitch* node, Instruction* key,
                      LabelWriter writeLabel)
{
    // The switch keyword takes the key's line, or the node's line when there is no key.
    unsigned short keyLine = LineOf(key, node->lineNumber);
    printer->PrintKeyword(keyLine, StringConstants::KEYWORD_SWITCH);
    printer->Print(keyLine, wxT(" ("));
    unsigned short last = visitor->Visit(key);
    printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
    printer->StartOfStatementsBlock();
    PtrList<FastSwitchPair>& pairs = node->pairs;
    for (unsigned int i = 0; i < pairs.count; i++) {
        FastSwitchPair* pair = pairs.items[i];
        if (pair == nullptr)
            continue;
        // A default group that is last and has no statements adds nothing, so it is left out.
        if (pair->isDefault && i + 1 == pairs.count && pair->instructions.count == 0)
            continue;
        // Case labels are bracketed for the printer, which places them. The group's statements
        // follow without braces of their own.
        printer->StartOfCaseLabel();
        if (pair->isDefault) {
            printer->PrintKeyword(0, StringConstants::KEYWORD_DEFAULT);
        } else {
            printer->PrintKeyword(0, StringConstants::KEYWORD_CASE);
            printer->Print(0, StringConstants::SPACE);
            // writeLabel prints only the value that follows "case ".
            writeLabel(pair->key);
        }
        printer->Print(0, StringConstants::COLON);
        printer->EndOfCaseLabel();
        SourceWriter::WriteStatementList(printer, visitor, references, classFile, method, pair->instructions);
    }
    printer->EndOfStatementsBlock();
}

} // namespace

void SourceWriter::WriteSwitch(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                               ClassFile* classFile, Method* method, Instruction* statement)
{
    FastSwitch* node = As<FastSwitch>(statement);
    // The key's returned signature decides between char and int labels. Without a test the
    // signature is empty, and the labels print as int.
    wxString signature =
        node->test != nullptr ? node->test->GetReturnedSignature(visitor->constants, visitor->localVariables)
                              : wxString();
    bool isChar = !signature.empty() && signature[0] == wxT('C');
    WriteSwitchFrame(printer, visitor, references, classFile, method, node, node->test, [&](int key) {
        // For a char switch, the low 16 bits of each int key print as a char literal, e.g. 97
        // gives 'a'.
        if (isChar)
            printer->PrintStringConstant(0, QuoteCharLiteral(static_cast<wxChar>(key & 0xFFFF)),
                                         classFile->thisClassName);
        else
            printer->PrintNumericConstant(0, wxString::Format(wxT("%d"), key));
    });
}

void SourceWriter::WriteStringSwitch(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                     ClassFile* classFile, Method* method, Instruction* statement)
{
    FastSwitch* node = As<FastSwitch>(statement);
    ConstantPool& pool = classFile->constants;
    WriteSwitchFrame(printer, visitor, references, classFile, method, node, node->test, [&](int key) {
        // Each key is the pool index of a String constant, not a value; WriteConstantValue looks
        // up its text and quotes it.
        WriteConstantValue(printer, 0, classFile, pool.GetConstantString(static_cast<unsigned int>(key)), 0);
    });
}

// switch (value) over an enum: the compiler switches on
// SwitchMap[value.ordinal()]; the key written is the enum value, and each
// case value k names the k-th constant of the switch map.
void SourceWriter::WriteEnumSwitch(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                   ClassFile* classFile, Method* method, Instruction* statement)
{
    FastSwitch* node = As<FastSwitch>(statement);
    ConstantPool& pool = classFile->constants;
    Instruction* key = node->test;
    // Only the SwitchMap[value.ordinal()] shape is accepted; any other key shape throws
    // UnexpectedInstructionException.
    if (key == nullptr || key->opcode != Opcodes::ARRAYLOAD)
        throw new UnexpectedInstructionException();
    ArrayLoadInstruction* access = As<ArrayLoadInstruction>(key);
    Instruction* map = access->arrayref;
    Instruction* ordinal = access->indexref;
    // The map must come from a static call or a static field read, and the ordinal from an
    // instance call.
    if (map == nullptr || (map->opcode != Opcodes::INVOKESTATIC && map->opcode != Opcodes::GETSTATIC)
        || ordinal == nullptr
        || (ordinal->opcode != Opcodes::INVOKEVIRTUAL && ordinal->opcode != Opcodes::INVOKEINTERFACE
            && ordinal->opcode != Opcodes::INVOKESPECIAL))
        throw new UnexpectedInstructionException();
    InvokeNoStaticInstruction* invoke = As<InvokeNoStaticInstruction>(ordinal);

    unsigned int mapNameIndex;
    unsigned int mapIndex = As<IndexInstruction>(map)->index;
    // The map's name comes from the name-and-type of its method ref or field ref, depending on how
    // the map is read. That Utf8 index is the key into classFile->switchMaps.
    if (map->opcode == Opcodes::INVOKESTATIC)
        mapNameIndex = pool.GetConstantNameAndType(pool.GetConstantMethodref(mapIndex)->nameAndTypeIndex)->nameIndex;
    else
        mapNameIndex = pool.GetConstantNameAndType(pool.GetConstantFieldref(mapIndex)->nameAndTypeIndex)->nameIndex;
    // The enum class is the class of the method ref that the ordinal call uses.
    const wxString& enumClass = pool.GetConstantClassName(pool.GetConstantMethodref(invoke->index)->classIndex);

    auto entry = classFile->switchMaps.Get(mapNameIndex);
    if (entry == nullptr || entry->value == nullptr) {
        // Without the switch map the cases cannot be named.
        unsigned short keyLine = LineOf(invoke->objectref, node->lineNumber);
        printer->PrintKeyword(keyLine, StringConstants::KEYWORD_SWITCH);
        printer->Print(keyLine, wxT(" ("));
        // Only the head "switch (value)" is printed; no body follows.
        unsigned short last = visitor->Visit(invoke->objectref);
        printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
        return;
    }
    List<unsigned int>* names = entry->value;
    // The field descriptor of an enum constant, e.g. Lpkg/Color; for the class pkg/Color.
    wxString descriptor = wxT("L") + enumClass + wxT(";");
    WriteSwitchFrame(printer, visitor, references, classFile, method, node, invoke->objectref, [&](int k) {
        // Case values are 1-based, so k = 1 names items[0]. A k of 0, a negative k or a k past the
        // end prints an error marker.
        if (k < 1 || static_cast<unsigned int>(k) > names->count) {
            printer->StartOfError();
            printer->Print(0, wxT("???"));
            printer->EndOfError();
            return;
        }
        const wxString& name = pool.GetConstantUtf8(names->items[k - 1]);
        printer->PrintStaticFieldReference(0, enumClass, GetFieldDisplayName(name), descriptor,
                                           classFile->thisClassName);
    });
}

// ---- Try and synchronized ----

void SourceWriter::WriteCatchType(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                  unsigned int classIndex)
{
    // The printer receives both the internal class name and the display name that GetDisplayName
    // picks using the reference map.
    const wxString& name = classFile->constants.GetConstantClassName(classIndex);
    printer->PrintTypeReference(0, name, GetDisplayName(references, classFile, name), classFile->thisClassName);
}

void SourceWriter::WriteTry(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                            ClassFile* classFile, Method* method, Instruction* statement)
{
    FastTry* node = As<FastTry>(statement);
    printer->PrintKeyword(0, StringConstants::KEYWORD_TRY);
    // try (R r = init; S s = init): the resources' declarations.
    for (unsigned int i = 0; i < node->resources.count; i++) {
        Instruction* resource = node->resources.items[i];
        // The first resource opens the parenthesis, later ones are joined by "; ", and the close
        // parenthesis follows the last one. With no resources only "try" is printed.
        printer->Print(resource->lineNumber, i == 0 ? wxT(" (") : wxT("; "));
        unsigned short last = visitor->Visit(resource);
        if (i + 1 == node->resources.count)
            printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
    }
    // The try, catch, finally and synchronized bodies always use StartOfStatementsBlock, since
    // Java requires braces there even for a single statement.
    printer->StartOfStatementsBlock();
    WriteStatementList(printer, visitor, references, classFile, method, node->instructions);
    printer->EndOfStatementsBlock();

    for (unsigned int i = 0; i < node->catches.count; i++) {
        FastCatch* handler = node->catches.items[i];
        if (handler == nullptr)
            continue;
        printer->PrintKeyword(0, StringConstants::KEYWORD_CATCH);
        printer->Print(0, wxT(" ("));
        WriteCatchType(printer, references, classFile, handler->exceptionTypeIndex);
        // Multi-catch: each further exception type follows a vertical bar, e.g. catch (A|B e).
        List<unsigned int>& others = handler->otherExceptionTypeIndexes;
        for (unsigned int j = 0; j < others.count; j++) {
            printer->Print(0, StringConstants::VERTICAL_BAR);
            WriteCatchType(printer, references, classFile, others.items[j]);
        }
        printer->Print(0, StringConstants::SPACE);
        // The catch variable is the local in slot localVarIndex that starts before the handler's
        // offset. When none is found, no name is printed after the type.
        LocalVariable* variable =
            visitor->localVariables != nullptr
                ? visitor->localVariables->FindStartingBefore(static_cast<int>(handler->localVarIndex),
                                                              handler->exceptionOffset)
                : nullptr;
        if (variable != nullptr) {
            // A local with a nameIndex of 0 or less has no name in the pool, so an error marker is
            // printed in place of the name.
            if (variable->nameIndex > 0) {
                printer->Print(0, classFile->constants.GetConstantUtf8(static_cast<unsigned int>(variable->nameIndex)));
            } else {
                printer->StartOfError();
                printer->Print(0, wxT("???"));
                printer->EndOfError();
            }
        }
        printer->Print(0, StringConstants::CLOSE_PARENTHESIS);
        printer->StartOfStatementsBlock();
        WriteStatementList(printer, visitor, references, classFile, method, handler->instructions);
        printer->EndOfStatementsBlock();
    }

    // finallyInstructions is null when there is no finally clause. A non-null but empty list still
    // prints finally followed by an empty block.
    if (node->finallyInstructions != nullptr) {
        printer->PrintKeyword(0, StringConstants::KEYWORD_FINALLY);
        printer->StartOfStatementsBlock();
        WriteStatementList(printer, visitor, references, classFile, method, *node->finallyInstructions);
        printer->EndOfStatementsBlock();
    }
}

void SourceWriter::WriteSynchronized(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                     ClassFile* classFile, Method* method, Instruction* statement)
{
    FastSynchronized* node = As<FastSynchronized>(statement);
    // The keyword takes the monitor expression's line, or the statement's line when there is no
    // monitor.
    unsigned short monitorLine = LineOf(node->monitor, statement->lineNumber);
    printer->PrintKeyword(monitorLine, StringConstants::KEYWORD_SYNCHRONIZED);
    printer->Print(monitorLine, wxT(" ("));
    unsigned short last = visitor->Visit(node->monitor);
    printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
    printer->StartOfStatementsBlock();
    WriteStatementList(printer, visitor, references, classFile, method, node->instructions);
    printer->EndOfStatementsBlock();
}
