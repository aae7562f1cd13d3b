#ifndef ZQ_CORE_PRINTER_PREFERENCES_H
#define ZQ_CORE_PRINTER_PREFERENCES_H

// The five display switches of one request, one byte each, in this order.
// The request driver fills them; the printer and the writers keep the
// record's address for the request and only read it.
struct Preferences {
    unsigned char writeDefaultConstructor;
    unsigned char writeThisPrefix;
    unsigned char escapeCharacters;
    unsigned char showLineNumbers;
    unsigned char showMetadata;
};

#endif
