#pragma once

#include "platform/component/ktypeinfo.h"
#include "plotserver/interfaces/vzplotids.h"

// The server's type library "VZPLOTLib" 1.0: the seven dual interfaces with
// their members in interface order, dispatch ids and help strings.
const KTypeLibrary& VzplotTypeLibrary();

const KTypeInfo& TypeInfoOf(const IIPoint*);
const KTypeInfo& TypeInfoOf(const IILine*);
const KTypeInfo& TypeInfoOf(const IIPolyline*);
const KTypeInfo& TypeInfoOf(const IIComline*);
const KTypeInfo& TypeInfoOf(const IIPrintText*);
const KTypeInfo& TypeInfoOf(const IIPrintFile*);
const KTypeInfo& TypeInfoOf(const IIPrintManage*);
