// Whether constant pools name a class by its internal name.
#ifndef ZQ_ANALYSIS_CLASSMENTIONS_H
#define ZQ_ANALYSIS_CLASSMENTIONS_H

#include <vector>

#include "core/classfile/ClassFile.h"
#include "core/instruction/DepthLimit.h"

// Whether the text names the class: its internal name not followed by a
// further character of a name (Outer$1Box, not Outer$1Boxes).
inline bool MentionsClass(const wxString& text, const wxString& name)
{
    for (size_t at = text.find(name); at != wxString::npos; at = text.find(name, at + 1)) {
        size_t next = at + name.length();
        if (next >= text.length())
            return true;
        wxChar c = text[next];
        if (!((c >= wxT('a') && c <= wxT('z')) || (c >= wxT('A') && c <= wxT('Z')) || (c >= wxT('0') && c <= wxT('9')) ||
              c == wxT('_')))
            return true;
    }
    return false;
}

// Whether a Utf8 entry of the pool names the class.
inline bool PoolNamesClass(ConstantPool& pool, const wxString& name)
{
    for (unsigned int i = 1; i < pool.constants.count; i++) {
        Constant* constant = pool.constants.items[i];
        if (constant != nullptr && constant->tag == Constant::TAG_UTF8 && MentionsClass(pool.GetConstantUtf8(i), name))
            return true;
    }
    return false;
}

// Whether the pool of the class or of a class inside it names the class;
// past a bounded number of classes visited, `pastLimit`.
inline bool BodyNamesClass(ClassFile* body, const wxString& name, bool pastLimit)
{
    std::vector<ClassFile*> pending(1, body);
    for (unsigned int visited = 0; !pending.empty() && visited <= DepthLimit::MAX_TREE_DEPTH * 16; visited++) {
        ClassFile* current = pending.back();
        pending.pop_back();
        if (current == nullptr)
            continue;
        if (PoolNamesClass(current->constants, name))
            return true;
        for (unsigned int i = 0; i < current->innerClassFiles.count; i++)
            pending.push_back(current->innerClassFiles.items[i]);
    }
    return !pending.empty() && pastLimit;
}

#endif
