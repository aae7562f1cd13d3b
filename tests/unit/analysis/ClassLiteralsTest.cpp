// The backward window walk of the class-literal passes against the walk it
// replaces, which took each rewritten pattern out of the list at once: the
// same windows in the same order, the same list at the end.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/ClassLiterals.h"
#include "core/instruction/Instructions.h"

namespace {

// A statement per offset 0..n-1.
void FillList(PtrList<Instruction>& list, int n)
{
    for (int offset = 0; offset < n; offset++)
        list.Add(new IConst(Opcodes::ICONST, offset, 1, offset));
}

std::string Offsets(const std::vector<Instruction*>& statements)
{
    std::string text;
    for (Instruction* statement : statements)
        text += std::to_string(statement->offset) + " ";
    return text;
}

std::string Offsets(const PtrList<Instruction>& list)
{
    return Offsets(std::vector<Instruction*>(list.items, list.items + list.count));
}

// The walk that removed each pattern at once: a window at every position
// from the end, while `size` statements follow it.
std::string RemovingWalk(int n, unsigned int size, unsigned int taken,
                         const std::function<bool(Instruction*)>& rewrites, std::string& left)
{
    PtrList<Instruction> list;
    FillList(list, n);
    std::string seen;
    if (list.count > size) {
        for (unsigned int a = list.count - size; a-- > 0;) {
            if (a + size >= list.count)
                continue;
            seen += Offsets(std::vector<Instruction*>(list.items + a, list.items + a + size + 1)) + "| ";
            if (!rewrites(list.items[a]))
                continue;
            for (unsigned int i = taken; i-- > 0;)
                Instruction::DeleteTree(list.Remove(a + i));
        }
    }
    left = Offsets(list);
    return seen;
}

std::string WindowWalk(int n, unsigned int size, unsigned int taken,
                       const std::function<bool(Instruction*)>& rewrites, std::string& left)
{
    PtrList<Instruction> list;
    FillList(list, n);
    std::string seen;
    {
        BackwardWindows window(list, size);
        while (window.Next()) {
            std::vector<Instruction*> statements;
            for (unsigned int k = 0; k <= size; k++)
                statements.push_back(window.At(k));
            seen += Offsets(statements) + "| ";
            EXPECT_EQ(window.After(size - 1), window.At(size));
            if (rewrites(window.At(0)))
                window.Remove(taken);
        }
    }
    left = Offsets(list);
    return seen;
}

TEST(BackwardWindowsTest, SameWindowsAndListAsRemovingEachPatternAtOnce)
{
    struct Row {
        const char* name;
        int statements;
        unsigned int size;  // statements after the window's first
        unsigned int taken; // statements a rewrite takes out
        std::function<bool(Instruction*)> rewrites;
    };
    auto none = [](Instruction*) { return false; };
    auto every = [](Instruction*) { return true; };
    auto everyThird = [](Instruction* first) { return first->offset % 3 == 0; };
    auto tenAndSeven = [](Instruction* first) { return first->offset == 10 || first->offset == 7; };
    const Row rows[] = {
        {"shorter than a window", 5, 5, 5, every},
        {"exactly one window", 6, 5, 5, every},
        {"nothing rewritten", 12, 5, 5, none},
        {"every window, five taken of six", 40, 5, 5, every},
        {"every third, five taken", 40, 5, 5, everyThird},
        {"every window, four taken of five", 30, 4, 4, every},
        {"every third, two taken of three", 30, 2, 2, everyThird},
        {"overlapping rewrites", 20, 2, 2, tenAndSeven},
        {"one taken", 15, 3, 1, everyThird},
    };
    for (const Row& row : rows) {
        std::string expectedLeft, left;
        std::string expected = RemovingWalk(row.statements, row.size, row.taken, row.rewrites, expectedLeft);
        EXPECT_EQ(expected, WindowWalk(row.statements, row.size, row.taken, row.rewrites, left)) << row.name;
        EXPECT_EQ(expectedLeft, left) << row.name;
    }
}

} // namespace
