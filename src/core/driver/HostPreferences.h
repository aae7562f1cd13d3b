#ifndef ZQ_CORE_DRIVER_HOSTPREFERENCES_H
#define ZQ_CORE_DRIVER_HOSTPREFERENCES_H

// Where a request reads the two display settings that the user of the host
// IDE can change. The JNI entry implements it over the JVM of the current
// call (Environment); the native test driver and the tests answer without
// one. The driver knows only this interface, so it needs no JNI headers.
class HostPreferences {
public:
    HostPreferences() {}
    HostPreferences(const HostPreferences&) = delete;
    HostPreferences& operator=(const HostPreferences&) = delete;
    virtual ~HostPreferences() {}

    // Reads whether line numbers and the metadata comment are shown. True
    // when both values were read; both outputs are then written. False when
    // they could not be read; neither output is written.
    virtual bool GetPreferences(bool* showLineNumbers, bool* showMetadata) = 0;
};

#endif
