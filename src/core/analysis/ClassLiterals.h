#ifndef ZQ_CORE_ANALYSIS_CLASSLITERALS_H
#define ZQ_CORE_ANALYSIS_CLASSLITERALS_H

#include <wx/string.h>

#include "core/util/List.h"

class ConstantPool;
class Instruction;

// What the class-literal passes share: the class analysis rebuilds the
// literals that a synthetic class$ lookup stands for, the structuring those
// that a Class.forName call in a try stands for; both build the literal the
// same way and walk their lists the same way.
class ClassLiterals {
public:
    // The literal a Class.forName string stands for, built as the expression
    // the source writes. Null when the string is no class name ("", "a..b",
    // "a/b", "[", "[Lx", "[V"): the lookup then stays as it is. `referenced`
    // receives the internal name of the class the literal names (empty for a
    // primitive element).
    //   "a.B"            ->  ldc a/B                       (a.B.class)
    //   "[La.B;", "[I"   ->  new a.B[0].getClass(), new int[0].getClass()
    //   "[[La.B;"        ->  new a.B[0][].getClass()       (anewarray of "[La/B;")
    static Instruction* Build(ConstantPool& pool, const wxString& text, int offset, unsigned short line,
                              wxString& referenced);
};

// The windows of a statement list from the last to the first: a statement
// and the `size` statements after it that are still in the list. A rewrite
// takes the first statements of a window out by emptying their slots, and
// the list closes its gaps once when the walk ends, so that the walk stays
// linear however many patterns it rewrites; the windows are those a walk
// that removed each pattern at once would see. A position with fewer than
// `size` statements after it has no window.
class BackwardWindows {
public:
    BackwardWindows(PtrList<Instruction>& list, unsigned int size);
    ~BackwardWindows();
    BackwardWindows(const BackwardWindows&) = delete;
    BackwardWindows& operator=(const BackwardWindows&) = delete;

    // Moves to the next window, false when there is none left.
    bool Next();
    // The k-th statement of the window (0: its first), k <= size.
    Instruction* At(unsigned int k) const;
    // The statements that are still in the list after the first statement
    // of the window, the nearest first (the window's other statements, then
    // the rest of the list).
    unsigned int CountAfter() const { return after.count; }
    Instruction* After(unsigned int k) const;
    // Deletes the window's first `count` statements, the last first, and
    // empties their slots.
    void Remove(unsigned int count);

private:
    PtrList<Instruction>& list;
    unsigned int size;
    // Positions of the statements after the window's first that are still
    // in the list, the nearest on top.
    List<unsigned int> after;
    unsigned int first;
    // Whether `first` is a window's first, and whether it was taken out.
    bool current;
    bool removed;
    // Whether any slot was emptied.
    bool emptied;
};

#endif
