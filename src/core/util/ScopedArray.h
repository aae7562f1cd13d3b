#ifndef ZQ_CORE_UTIL_SCOPEDARRAY_H
#define ZQ_CORE_UTIL_SCOPEDARRAY_H

// Owns a character or byte array allocated with new[] and releases it with
// delete[] when the scope ends, on every exit path.
template <typename T>
class ScopedArray {
public:
    explicit ScopedArray(T* array = nullptr) : array(array) {}
    ScopedArray(const ScopedArray&) = delete;
    ScopedArray& operator=(const ScopedArray&) = delete;
    ~ScopedArray() { delete[] array; }

    T* Get() const { return array; }
    T& operator[](unsigned long index) const { return array[index]; }

    void Reset(T* other = nullptr)
    {
        if (other == array)
            return;
        delete[] array;
        array = other;
    }

    T* Release()
    {
        T* a = array;
        array = nullptr;
        return a;
    }

private:
    T* array;
};

#endif
