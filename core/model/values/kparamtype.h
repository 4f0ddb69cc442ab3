#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The tagged record a KPARAMTYPE holds. Each value has its own member; the
// type code says which one is meant.
struct K_PARAM_TYPE {
    int32_t type = 0;         // one of KPARAMTYPE's type codes
    int32_t byReference = 0;  // 0: the record owns its string, buffer or object
    uint8_t ucValue = 0;
    int16_t sValue = 0;
    int32_t lValue = 0;
    float fValue = 0.0f;
    double dValue = 0.0;
    int32_t iValue = 0;
    int32_t llValue[2] = {0, 0};
    std::string strValue;
    uint32_t ulValue = 0;
    void* buffers[7] = {};  // types 10 to 16, one each
    std::string* pstrValue = nullptr;
    void* objectValue = nullptr;
    // Destroys an owned object of type 100 with its own class's destructor.
    void (*objectDeleter)(void*) = nullptr;
};

// One typed value of the in-process clipboard.
class KPARAMTYPE {
public:
    enum TypeEnum : int32_t {
        kNone = 0,
        kUChar = 1,
        kShort = 2,
        kLong = 3,
        kFloat = 4,
        kDouble = 5,
        kInt = 6,
        kEightBytes = 7,
        kString = 8,
        kULong = 9,
        kFirstBuffer = 10,
        kLastBuffer = 16,
        kStringPointer = 17,
        kObject = 100,
    };

    KPARAMTYPE() = default;
    // A record may own what it holds, so it is moved, never copied: exactly
    // one record stays the owner.
    KPARAMTYPE(const KPARAMTYPE&) = delete;
    KPARAMTYPE& operator=(const KPARAMTYPE&) = delete;
    KPARAMTYPE(KPARAMTYPE&& other) noexcept;
    KPARAMTYPE& operator=(KPARAMTYPE&& other) noexcept;
    virtual ~KPARAMTYPE();

    K_PARAM_TYPE& GetPARANTYPE() { return m_param; }
    const K_PARAM_TYPE& GetPARANTYPE() const { return m_param; }
    int GetType() const { return m_param.type; }

    void SetValue(unsigned char value);
    void SetValue(short value);
    void SetValue(long value);
    void SetValue(float value);
    void SetValue(double value);
    void SetValue(int value);
    void SetValue(unsigned long value);
    void SetValue(const std::string& value);
    // Releases the present value, then stores a value of the given type from
    // data: a copy of what it points to for the plain types, the pointer
    // itself for buffers, string pointers and objects, nothing for strings.
    // An owned buffer must come from std::malloc. An object handed in here
    // is untyped and therefore always held by reference; SetObject gives a
    // record ownership of an object.
    void SetValue(int type, void* data, int byReference);

    // Takes ownership of an object (type 100): the record deletes it with
    // its own destructor when it is released.
    template <class T>
    void SetObject(std::unique_ptr<T> object) {
        Release();
        m_param.type = kObject;
        m_param.byReference = 0;
        m_param.objectValue = object.release();
        m_param.objectDeleter = [](void* owned) {
            std::default_delete<T>()(static_cast<T*>(owned));
        };
    }

    void GetValue(unsigned char& value) const { value = m_param.ucValue; }
    void GetValue(short& value) const { value = m_param.sValue; }
    void GetValue(long& value) const { value = m_param.lValue; }
    void GetValue(float& value) const { value = m_param.fValue; }
    void GetValue(double& value) const { value = m_param.dValue; }
    void GetValue(int& value) const { value = m_param.iValue; }
    void GetValue(unsigned long& value) const { value = m_param.ulValue; }
    void GetValue(std::string& value) const { value = m_param.strValue; }

private:
    // Frees what the record owns and zeroes every member.
    void Release();
    // Releases the present value, then holds value in member as type.
    template <class T>
    void Store(int32_t type, T K_PARAM_TYPE::*member, T value) {
        Release();
        m_param.type = type;
        m_param.*member = value;
    }

    K_PARAM_TYPE m_param;
};
