/*
 * Fills the global reserved-word set once, when it is constructed.
 */
#include "core/util/KeywordSet.h"

KeywordSet::KeywordSet() : words(128)
{
    // Includes the literals true, false and null and the spelling "@interface"; only these exact
    // strings count as reserved.
    static const wxChar* const reserved[] = {
        wxT("abstract"), wxT("assert"), wxT("@interface"), wxT("boolean"), wxT("break"), wxT("byte"),
        wxT("case"), wxT("catch"), wxT("char"), wxT("class"), wxT("continue"), wxT("default"),
        wxT("do"), wxT("double"), wxT("else"), wxT("enum"), wxT("extends"), wxT("false"),
        wxT("final"), wxT("finally"), wxT("float"), wxT("for"), wxT("goto"), wxT("if"),
        wxT("implements"), wxT("import"), wxT("instanceof"), wxT("int"), wxT("interface"), wxT("long"),
        wxT("new"), wxT("null"), wxT("package"), wxT("public"), wxT("return"), wxT("short"),
        wxT("static"), wxT("super"), wxT("switch"), wxT("synchronized"), wxT("this"), wxT("throw"),
        wxT("throws"), wxT("true"), wxT("try"), wxT("void"), wxT("while"),
    };
    // The value true is a placeholder; presence alone marks a word.
    for (const wxChar* word : reserved)
        words.Put(word, true);
}
