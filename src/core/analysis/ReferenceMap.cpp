/*
 * Keeps one heap Reference per name: Add starts its counter at 1 or raises it, and Remove deletes
 * the Reference it takes out of the map.
 */
#include "core/analysis/ReferenceMap.h"

void ReferenceMap::Add(const wxString& name)
{
    StringToValueMap_MapEntry<Reference*>* entry = references.Get(name);
    if (entry != nullptr && entry->value != nullptr) {
        entry->value->counter++;
        return;
    }
    Reference* reference = new Reference();
    reference->name = name;
    reference->counter = 1;
    references.Put(name, reference);
}

void ReferenceMap::Remove(const wxString& name)
{
    delete references.Remove(name);
}
