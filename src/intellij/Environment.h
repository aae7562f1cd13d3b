#ifndef ZQ_INTELLIJ_ENVIRONMENT_H
#define ZQ_INTELLIJ_ENVIRONMENT_H

#include "core/driver/HostPreferences.h"

// jni.h names the environment type this way in C++; the header is not
// included here so that its users need no JNI headers.
struct JNIEnv_;

// The JNI environment of the current call, built on the export's stack for
// one request and handed to the request driver as its host preferences.
// The native test driver and the tests derive from it to answer without a
// JVM.
class Environment : public HostPreferences {
public:
    JNIEnv_* env;

    explicit Environment(JNIEnv_* env) : env(env) {}
    ~Environment() override;

    // Reads whether line numbers and the metadata comment are shown from the
    // plug-in's configuration component. True when both values were read;
    // both outputs are then written. False when the chain broke before the
    // second value could be read; neither output is written. Every Java
    // exception met is cleared; nothing is logged.
    bool GetPreferences(bool* showLineNumbers, bool* showMetadata) override;
};

#endif
