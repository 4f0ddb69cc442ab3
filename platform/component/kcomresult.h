/*
 * Defines the 32-bit result codes as constants, so failure codes are negative and SUCCEEDED and
 * FAILED only test the sign. It also defines the creation-context bit flags.
 */
#pragma once

#include <cstdint>

// Result codes of the component runtime: 0 and 1 succeed, negative values
// fail. The values are those every component client expects.
using HRESULT = int32_t;

// The unsigned code is converted to int32_t, so a code with the top bit set wraps to a negative
// value. Every failure code below has that bit set, so FAILED is true for each one.
constexpr HRESULT MakeFailure(uint32_t code) { return static_cast<HRESULT>(code); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeFailure(0x80004001u);
constexpr HRESULT E_NOINTERFACE = MakeFailure(0x80004002u);
constexpr HRESULT E_POINTER = MakeFailure(0x80004003u);
constexpr HRESULT E_FAIL = MakeFailure(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = MakeFailure(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = MakeFailure(0x80070057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeFailure(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeFailure(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeFailure(0x80040154u);
constexpr HRESULT REGDB_E_WRITEREGDB = MakeFailure(0x80040151u);
constexpr HRESULT CO_E_CLASSSTRING = MakeFailure(0x800401F3u);
constexpr HRESULT CO_E_DLLNOTFOUND = MakeFailure(0x800401F8u);
constexpr HRESULT CO_E_ERRORINDLL = MakeFailure(0x800401F9u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeFailure(0x80020003u);
constexpr HRESULT DISP_E_TYPEMISMATCH = MakeFailure(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = MakeFailure(0x80020006u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeFailure(0x8002000Eu);
constexpr HRESULT DISP_E_BADINDEX = MakeFailure(0x8002000Bu);

// S_FALSE (1) counts as success as well as S_OK, so callers that need to tell them apart must
// compare with S_OK.
constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
constexpr bool FAILED(HRESULT result) { return result < 0; }

// Creation contexts; only in-process servers exist here.
constexpr uint32_t CLSCTX_INPROC_SERVER = 0x1;
// CoGetClassObject goes to the registry only when CLSCTX_INPROC_SERVER is set, so these flags
// alone reach classes registered in the process and nothing else.
constexpr uint32_t CLSCTX_LOCAL_SERVER = 0x4;
constexpr uint32_t CLSCTX_REMOTE_SERVER = 0x10;
