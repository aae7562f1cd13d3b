#include "core/classfile/LocalVariables.h"

#include <algorithm>

#include "core/classfile/ConstantPool.h"

void LocalVariables::Add(LocalVariable* entry)
{
    if (entry == nullptr)
        return;
    unsigned int position = 0;
    for (; position < entries.count; position++) {
        LocalVariable* other = entries.items[position];
        if (other == nullptr)
            continue;
        if (other->slot > entry->slot || (other->slot == entry->slot && other->startPc > entry->startPc))
            break;
    }
    entries.Insert(position, entry);
}

// Adding the entries one by one in table order, each after the equal ones
// already there, is a stable sort by (slot, start pc): done as one, so that a
// table of tens of thousands of entries does not cost quadratic time.
void LocalVariables::AddAll(PtrArray<LocalVariable>& table)
{
    entries.Clear();
    entries.SetCapacity(table.size);
    for (unsigned int i = 0; i < table.size; i++) {
        LocalVariable* entry = table.items[i];
        table.items[i] = nullptr;
        if (entry != nullptr)
            entries.Add(entry);
    }
    std::stable_sort(entries.items, entries.items + entries.count, [](const LocalVariable* a, const LocalVariable* b) {
        return a->slot < b->slot || (a->slot == b->slot && a->startPc < b->startPc);
    });
}

LocalVariable* LocalVariables::Find(int slot, int pc) const
{
    for (unsigned int i = entries.count; i-- > 0;) {
        LocalVariable* lv = entries.items[i];
        if (lv == nullptr || lv->slot != slot || lv->startPc > pc)
            continue;
        // 64-bit sum: start and length are as large as the file makes them.
        if (static_cast<long long>(pc) < static_cast<long long>(lv->startPc) + lv->length)
            return lv;
    }
    return nullptr;
}

LocalVariable* LocalVariables::FindStartingBefore(int slot, int pc) const
{
    for (unsigned int i = entries.count; i-- > 0;) {
        LocalVariable* lv = entries.items[i];
        if (lv != nullptr && lv->slot == slot && lv->startPc <= pc)
            return lv;
    }
    return nullptr;
}

bool LocalVariables::ContainsName(int nameIndex) const
{
    for (unsigned int i = entries.count; i-- > 0;) {
        LocalVariable* lv = entries.items[i];
        if (lv != nullptr && lv->nameIndex == nameIndex)
            return true;
    }
    return false;
}

bool LocalVariables::ContainsName(const ConstantPool& pool, const wxString& name) const
{
    for (unsigned int i = entries.count; i-- > 0;) {
        LocalVariable* lv = entries.items[i];
        if (lv == nullptr || lv->nameIndex <= 0
            || !pool.HasConstant(static_cast<unsigned int>(lv->nameIndex), Constant::TAG_UTF8))
            continue;
        if (pool.GetConstantUtf8(static_cast<unsigned int>(lv->nameIndex)) == name)
            return true;
    }
    return false;
}

void LocalVariables::Remove(int slot, int pc)
{
    for (unsigned int i = entries.count; i-- > 0;) {
        LocalVariable* lv = entries.items[i];
        if (lv == nullptr || lv->slot != slot || lv->startPc > pc)
            continue;
        if (static_cast<long long>(pc) < static_cast<long long>(lv->startPc) + lv->length) {
            delete entries.Remove(i);
            return;
        }
    }
}
