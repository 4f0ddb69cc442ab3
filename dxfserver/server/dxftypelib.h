#pragma once

#include "dxfserver/interfaces/vzdxfids.h"
#include "platform/component/ktypeinfo.h"

// The type information of the component's interfaces, for late-bound calls.
const KTypeInfo& TypeInfoOf(const IDxfPoint*);
const KTypeInfo& TypeInfoOf(const IDxfPolyline*);
const KTypeInfo& TypeInfoOf(const IDxfText*);
const KTypeInfo& TypeInfoOf(const IDxfPiece*);
const KTypeInfo& TypeInfoOf(const IDxfFile*);
const KTypeInfo& TypeInfoOf(const IDxfRule*);
const KTypeInfo& TypeInfoOf(const IDxfSizeTable*);
