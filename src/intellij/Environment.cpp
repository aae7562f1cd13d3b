/*
 * Reads two display settings from the running JVM through a chain of JNI lookups: the application
 * object from a static getter, the plug-in's configuration component from it, then one boolean
 * getter per setting. Each lookup or call is followed by clearing any pending exception. A null
 * result or an exception at any link before the second getter returns false with no output
 * written. Both outputs are assigned together only at the end.
 */
#include "intellij/Environment.h"

#include <jni.h>

// Releases nothing: env is borrowed from the call.
Environment::~Environment()
{
}

// True when a Java exception is pending; it is cleared.
static bool ClearPendingException(JNIEnv* env)
{
    // Most JNI functions may not be called while an exception is pending, so every step below
    // clears it before the next one.
    if (env->ExceptionOccurred() == nullptr)
        return false;
    env->ExceptionClear();
    return true;
}

bool Environment::GetPreferences(bool* showLineNumbers, bool* showMetadata)
{
    if (env == nullptr)
        return false;

    jclass applicationManagerClass = env->FindClass("com/intellij/openapi/application/ApplicationManager");
    // A missing class gives null with an exception pending; the exception test comes first, so the
    // exception is always cleared.
    if (ClearPendingException(env) || applicationManagerClass == nullptr)
        return false;
    jmethodID getApplication = env->GetStaticMethodID(applicationManagerClass, "getApplication",
                                                      "()Lcom/intellij/openapi/application/Application;");
    if (ClearPendingException(env) || getApplication == nullptr)
        return false;
    jobject application = env->CallStaticObjectMethod(applicationManagerClass, getApplication);
    if (ClearPendingException(env) || application == nullptr)
        return false;

    jclass componentManagerClass = env->FindClass("com/intellij/openapi/components/ComponentManager");
    if (ClearPendingException(env) || componentManagerClass == nullptr)
        return false;
    jmethodID getComponent = env->GetMethodID(componentManagerClass, "getComponent",
                                              "(Ljava/lang/Class;)Ljava/lang/Object;");
    if (ClearPendingException(env) || getComponent == nullptr)
        return false;
    jclass componentClass = env->FindClass("zq/ide/intellij/config/ZQPluginComponent");
    if (ClearPendingException(env) || componentClass == nullptr)
        return false;
    // The class object itself is the argument that selects the component.
    jobject component = env->CallObjectMethod(application, getComponent, componentClass);
    if (ClearPendingException(env) || component == nullptr)
        return false;

    jmethodID isShowLineNumbersEnabled = env->GetMethodID(componentClass, "isShowLineNumbersEnabled", "()Z");
    if (ClearPendingException(env) || isShowLineNumbersEnabled == nullptr)
        return false;
    // A call that throws still yields a value; the exception is cleared and
    // the value is kept.
    jboolean lineNumbers = env->CallBooleanMethod(component, isShowLineNumbersEnabled);
    ClearPendingException(env);

    jmethodID isShowMetadataEnabled = env->GetMethodID(componentClass, "isShowMetadataEnabled", "()Z");
    if (ClearPendingException(env) || isShowMetadataEnabled == nullptr)
        return false;
    jboolean metadata = env->CallBooleanMethod(component, isShowMetadataEnabled);
    ClearPendingException(env);

    *showLineNumbers = lineNumbers == 1;
    *showMetadata = metadata == 1;
    return true;
}
