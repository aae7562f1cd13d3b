/*
 * Unit tests for the List, PtrList, Array, PtrArray and Stack containers and the HeapStorage
 * growth rule, checking growth numbers, element order, bounds and empty-stack errors, and
 * ownership. Error cases run through CaptureOutcome and are compared with ByPointer of an
 * exception kind and message. The Counted type tracks how many objects are alive, so the PtrList
 * and PtrArray tests can show which operations delete elements and which hand them back to the
 * caller.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/util/Array.h"
#include "core/util/List.h"
#include "core/util/Stack.h"
#include "support/util/Outcome.h"

namespace {

// Counts live objects so ownership can be checked.
struct Counted {
    // Shared by all tests, so every test that creates Counted objects must leave it at zero, or
    // later tests see a wrong count.
    static int alive;
    int id;
    explicit Counted(int id = 0) : id(id) { alive++; }
    ~Counted() { alive--; }
};
int Counted::alive = 0;

// Records the capacity each time it changes while adding `adds` items. It does not record the
// starting capacity.
std::vector<unsigned int> CapacitiesWhileAdding(unsigned int initial, unsigned int adds)
{
    List<int> list(initial);
    std::vector<unsigned int> seen;
    unsigned int last = list.capacity;
    for (unsigned int i = 0; i < adds; i++) {
        list.Add(static_cast<int>(i));
        if (list.capacity != last) {
            last = list.capacity;
            seen.push_back(last);
        }
    }
    return seen;
}

TEST(ListTest, GrowthSequenceFromZeroAndFromHundred)
{
    // The expected values fit capacity + capacity/2 + 10: 10+5+10=25, 25+12+10=47, 47+23+10=80.
    // The last step to 1115 happens on the 738th add, once the count passes 737.
    EXPECT_EQ(CapacitiesWhileAdding(0, 1115),
              (std::vector<unsigned int>{10, 25, 47, 80, 130, 205, 317, 485, 737, 1115}));
    // From 100 the same rule gives 100+50+10=160. The 891st add passes 890 and grows to 1345.
    EXPECT_EQ(CapacitiesWhileAdding(100, 891), (std::vector<unsigned int>{160, 250, 385, 587, 890, 1345}));
    List<int> eleven;
    for (int i = 0; i < 11; i++)
        eleven.Add(i);
    // The first add grows capacity to 10 and the eleventh grows it to 25.
    EXPECT_EQ(eleven.capacity, 25u);
}

TEST(ListTest, InsertRemoveAndReverseKeepOrder)
{
    List<int> list;
    for (int v : {1, 2, 4})
        list.Add(v);
    // After the insert at 2 the list is 1,2,3,4. Inserting at index count appends, so the list
    // ends as 0..5.
    list.Insert(2, 3);
    list.Insert(0, 0);
    list.Insert(list.count, 5);
    ASSERT_EQ(list.count, 6u);
    for (unsigned int i = 0; i < list.count; i++)
        EXPECT_EQ(list.Get(i), static_cast<int>(i));
    // Remove and Set return the value that was at that index. After these three calls the list is
    // 1,20,3,4.
    EXPECT_EQ(list.Remove(5), 5);
    EXPECT_EQ(list.Remove(0), 0);
    EXPECT_EQ(list.Set(1, 20), 2);
    list.Reverse();
    EXPECT_EQ((std::vector<int>(list.items, list.items + list.count)), (std::vector<int>{4, 3, 20, 1}));

    List<int> one;
    one.Add(7);
    EXPECT_EQ(one.Remove(0), 7);
    EXPECT_EQ(one.count, 0u);
    // Removing the last element leaves the capacity at 10, so the list does not shrink.
    EXPECT_EQ(one.capacity, 10u);
}

TEST(ListTest, IndexErrorsSayIndexOutOfBounds)
{
    List<int> list;
    list.Add(1);
    const std::string bounds = "Index out of bounds";
    EXPECT_EQ(CaptureOutcome([&] { list.Get(1); }), ByPointer("OutOfBoundException", bounds));
    EXPECT_EQ(CaptureOutcome([&] { list.Set(1, 0); }), ByPointer("OutOfBoundException", bounds));
    EXPECT_EQ(CaptureOutcome([&] { list.Remove(1); }), ByPointer("OutOfBoundException", bounds));
    EXPECT_EQ(CaptureOutcome([&] { list.Insert(2, 0); }), ByPointer("OutOfBoundException", bounds));
    List<int> empty;
    EXPECT_EQ(CaptureOutcome([&] { empty.Get(0); }), ByPointer("OutOfBoundException", bounds));
    // The failed calls above leave the list unchanged.
    EXPECT_EQ(list.count, 1u);
}

// Each row expects the error from the first check that fails. fromIndex is checked before toIndex,
// so (5,9) reports fromIndex. Equal in-range indices move nothing and throw nothing.
TEST(ListTest, MoveRangeChecksInOrder)
{
    struct Row {
        unsigned int from, to;
        const char* message;
    } rows[] = {
        {5, 5, "'fromIndex' out of bounds"},
        {5, 9, "'fromIndex' out of bounds"},
        {1, 6, "'toIndex' out of bounds"},
        {4, 2, "'fromIndex' is bigger or equals to 'toIndex'"},
        {3, 3, "<no throw>"},
    };
    for (const Row& row : rows) {
        List<int> source;
        List<int> destination;
        for (int i = 0; i < 5; i++)
            source.Add(i);
        Outcome outcome = CaptureOutcome([&] { source.MoveRange(destination, row.from, row.to); });
        EXPECT_EQ(row.message, outcome.Thrown()) << row.from << "," << row.to;
        EXPECT_TRUE(outcome.kind == "none" || outcome.kind == "OutOfBoundException") << outcome;
        // Every row, failing or not, leaves both lists as they were.
        EXPECT_EQ(source.count, 5u);
        EXPECT_EQ(destination.count, 0u);
    }
}

TEST(ListTest, MoveRangeAndMoveAllToMoveInOrder)
{
    List<char> source;
    for (char c : {'a', 'b', 'c', 'd'})
        source.Add(c);
    List<char> destination;
    // The range is half-open, so indices 1 and 2 ('b','c') move and 'a','d' stay.
    source.MoveRange(destination, 1, 3);
    EXPECT_EQ(std::string(source.items, source.count), "ad");
    EXPECT_EQ(std::string(destination.items, destination.count), "bc");
    EXPECT_EQ(destination.capacity, 2u);  // exactly the needed count, not the growth rule

    source.MoveRange(source, 0, 2);  // into itself: nothing
    EXPECT_EQ(std::string(source.items, source.count), "ad");

    // Appends after the existing items and empties the source.
    source.MoveAllTo(destination);
    EXPECT_EQ(source.count, 0u);
    EXPECT_EQ(std::string(destination.items, destination.count), "bcad");
    EXPECT_EQ(destination.capacity, 4u);
}

TEST(ListTest, SetCapacityNeverShrinks)
{
    List<int> list(20);
    // A smaller request is ignored and an equal one changes nothing.
    list.SetCapacity(5);
    EXPECT_EQ(list.capacity, 20u);
    list.SetCapacity(20);
    EXPECT_EQ(list.capacity, 20u);
    list.SetCapacity(21);
    EXPECT_EQ(list.capacity, 21u);
}

TEST(PtrListTest, OwnsElementsAndHandsOutRemovedOnes)
{
    {
        PtrList<Counted> list;
        for (int i = 0; i < 30; i++)
            list.Add(new Counted(i));
        // A null element is accepted and does not count as alive.
        list.Add(nullptr);
        EXPECT_EQ(Counted::alive, 30);
        Counted* removed = list.Remove(3);
        Counted* replaced = list.Set(0, new Counted(100));
        // Remove and Set return ownership of their pointers rather than deleting them, so the
        // caller must delete both: 30 created, plus 1 new, gives 31.
        EXPECT_EQ(Counted::alive, 31);
        delete removed;
        delete replaced;

        PtrList<Counted> other;
        list.MoveRange(other, 0, 2);
        // Moving transfers the pointers without deleting them, so the count stays at 29 until
        // Clear deletes them.
        list.MoveAllTo(other);
        EXPECT_EQ(list.count, 0u);
        EXPECT_EQ(Counted::alive, 29);
        other.Clear();
        EXPECT_EQ(Counted::alive, 0);
        // Left in the list so its destructor has to delete it; the check after the scope confirms
        // this.
        other.Add(new Counted(1));
    }
    EXPECT_EQ(Counted::alive, 0);
}

// Compact drops the emptied slots and keeps the others in their order; the
// freed slots at the end are cleared, and the guard compacts also when the
// scope ends by an exception.
TEST(PtrListTest, CompactKeepsTheOrderOfWhatIsLeft)
{
    struct Row {
        const char* name;
        std::vector<int> slots; // 0 stands for an emptied slot
    };
    const Row rows[] = {
        {"empty list", {}},
        {"nothing emptied", {1, 2, 3}},
        {"everything emptied", {0, 0, 0}},
        {"first and last emptied", {0, 1, 2, 0}},
        {"runs of emptied slots", {1, 0, 0, 2, 3, 0, 4, 0, 0}},
    };
    for (const Row& row : rows) {
        PtrList<Counted> list;
        std::vector<int> expected;
        for (int id : row.slots) {
            list.Add(id == 0 ? nullptr : new Counted(id));
            if (id != 0)
                expected.push_back(id);
        }
        unsigned int before = list.count;
        Compact(list);
        std::vector<int> left;
        for (unsigned int i = 0; i < list.count; i++)
            left.push_back(list.items[i]->id);
        EXPECT_EQ(expected, left) << row.name;
        for (unsigned int i = list.count; i < before; i++)
            EXPECT_EQ(nullptr, list.items[i]) << row.name;
        // Compact deletes nothing. The remaining objects are freed when the list goes out of scope
        // at the end of each iteration.
        EXPECT_EQ(Counted::alive, static_cast<int>(expected.size())) << row.name;
    }
    EXPECT_EQ(Counted::alive, 0);

    PtrList<Counted> list;
    for (int id : {1, 2, 3})
        list.Add(new Counted(id));
    try {
        // Compacts the list when this scope ends, here by the thrown int, so the null left at
        // index 1 is removed.
        CompactOnExit<Counted> compact(list);
        delete list.items[1];
        list.items[1] = nullptr;
        throw 1;
    } catch (int) {
    }
    ASSERT_EQ(list.count, 2u);
    EXPECT_EQ(list.items[0]->id, 1);
    EXPECT_EQ(list.items[1]->id, 3);
}

TEST(ArrayTest, BoundsErrorsHaveEmptyMessageAndSizeNeverShrinks)
{
    Array<int> array(3);
    array.Set(2, 9);
    EXPECT_EQ(array.Get(2), 9);
    EXPECT_EQ(CaptureOutcome([&] { array.Get(3); }), ByPointer("OutOfBoundException", ""));
    EXPECT_EQ(CaptureOutcome([&] { array.Set(3, 0); }), ByPointer("OutOfBoundException", ""));
    Array<int> empty;
    EXPECT_EQ(CaptureOutcome([&] { empty.Get(0); }), ByPointer("OutOfBoundException", ""));
    // Shrinking is ignored. Growing to 5 keeps the existing values, as Get(2) shows.
    array.SetSize(2);
    EXPECT_EQ(array.size, 3u);
    array.SetSize(5);
    EXPECT_EQ(array.size, 5u);
    EXPECT_EQ(array.Get(2), 9);
}

TEST(PtrArrayTest, AddedSlotsAreNullAndElementsAreDeleted)
{
    {
        // Slots added by SetSize start null, and the destructor deletes the elements it still
        // holds.
        PtrArray<Counted> array;
        array.SetSize(3);
        EXPECT_EQ(array.Get(1), nullptr);
        array.Set(0, new Counted);
        array.Set(2, new Counted);
        array.SetSize(6);
        EXPECT_EQ(array.Get(5), nullptr);
        EXPECT_NE(array.Get(2), nullptr);
        EXPECT_EQ(Counted::alive, 2);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(StackTest, PopAndTopOfEmptyStackThrow)
{
    Stack<int> stack;
    EXPECT_EQ(CaptureOutcome([&] { stack.Pop(); }), ByPointer("EmptyStackException", ""));
    EXPECT_EQ(CaptureOutcome([&] { stack.Top(); }), ByPointer("EmptyStackException", ""));
    stack.Push(1);
    stack.Push(2);
    EXPECT_EQ(stack.Top(), 2);
    EXPECT_EQ(stack.Pop(), 2);
    // The stack is backed by a List, and Pop removes the top item from it.
    EXPECT_EQ(stack.list.count, 1u);
}

} // namespace

namespace {

TEST(HeapStorageTest, GrowthPastThirtyTwoBitsIsAnAllocationFailure)
{
    EXPECT_EQ(HeapStorage::GrowCapacity(0, 0), 10u);
    EXPECT_EQ(HeapStorage::GrowCapacity(10, 10), 25u);
    // A capacity that would grow past 32 bits throws std::bad_alloc instead of wrapping around.
    EXPECT_THROW(HeapStorage::GrowCapacity(0xF0000000u, 0xF0000000u), std::bad_alloc);
    // UINT64_MAX/4 elements of 8 bytes each need more bytes than 64 bits can hold, so allocation
    // must fail with std::bad_alloc.
    EXPECT_THROW(HeapStorage::Allocate<long long>(UINT64_MAX / 4), std::bad_alloc);
}

} // namespace
