// The library's three exports: the JVM loads the library, calls
// Varnolt.decompile for each class the IDE shows, and unloads it.

#include <mutex>

#include <jni.h>

#include <wx/string.h>

#include "core/driver/DecompileRequest.h"
#include "core/loader/LoaderManager.h"
#include "core/util/Array.h"
#include "intellij/Environment.h"
#include "intellij/JavaString.h"

// The process-wide loader manager: null until the first request, cleared at
// load and unload. It owns every loader it made.
static LoaderManager* loaderManager = nullptr;

// Requests run one at a time. The loader manager, the loaders' caches and
// the other long-lived objects are shared by every request without locks of
// their own, and a host IDE calls from several background threads: the lock
// is held for the whole request. A host that calls from one thread never
// waits on it.
static std::mutex requestLock;

// Reads a Java string as text; characters that are not valid UTF-16 (an
// unpaired surrogate) give the empty text. False when the JVM cannot give the
// characters (a Java exception is then pending).
static bool ReadJavaString(JNIEnv* env, jstring string, wxString& out)
{
    jsize length = env->GetStringLength(string);
    const jchar* chars = env->GetStringChars(string, nullptr);
    if (chars == nullptr)
        return false;
    try {
        JavaString::FromUtf16(reinterpret_cast<const unsigned short*>(chars), static_cast<size_t>(length), out);
    } catch (...) {
        env->ReleaseStringChars(string, chars);
        throw;
    }
    env->ReleaseStringChars(string, chars);
    return true;
}

static jstring NewJavaString(JNIEnv* env, const wxString& text)
{
    Array<unsigned short> units;
    unsigned int length = 0;
    if (!JavaString::ToUtf16(text, units, length))
        return nullptr;
    return env->NewString(reinterpret_cast<const jchar*>(units.items), static_cast<jsize>(length));
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*)
{
    IgnoreWxAssertions();
    loaderManager = nullptr;
    return JNI_VERSION_1_2;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*)
{
    std::lock_guard<std::mutex> hold(requestLock);
    if (loaderManager != nullptr) {
        delete loaderManager;
        loaderManager = nullptr;
    }
    RestoreWxAssertions();
}

extern "C" JNIEXPORT jstring JNICALL Java_zq_ide_intellij_Varnolt_decompile(JNIEnv* env, jobject, jstring basePath,
                                                                           jstring internalClassPath)
{
    try {
        std::lock_guard<std::mutex> hold(requestLock);
        Environment environment(env);
        if (basePath == nullptr || internalClassPath == nullptr)
            return nullptr;
        wxString base;
        wxString path;
        if (!ReadJavaString(env, basePath, base) || !ReadJavaString(env, internalClassPath, path))
            return nullptr;
        wxString text;
        if (!DecompileRequest(environment, loaderManager, base, path, text))
            return nullptr;
        return NewJavaString(env, text);
    } catch (...) {
        HandleRequestFailure();
    }
    return nullptr;
}
