/*
 * Collects the interface headers of the DXF component and defines one class identifier per class,
 * seven in all, each a KGuid parsed at compile time from its brace text.
 */
#pragma once

#include "dxfserver/interfaces/idxffile.h"
#include "dxfserver/interfaces/idxfpiece.h"
#include "dxfserver/interfaces/idxfpoint.h"
#include "dxfserver/interfaces/idxfpolyline.h"
#include "dxfserver/interfaces/idxfrule.h"
#include "dxfserver/interfaces/idxfsizetable.h"
#include "dxfserver/interfaces/idxftext.h"
#include "platform/component/kguid.h"

// Class identifiers of the DXF component. Each class is registered as
// "Vzdxf.<class>" and "Vzdxf.<class>.1".
inline constexpr KGuid CLSID_DxfPoint = KGuid::Parse("{AC0ABCAE-3526-4ED7-973C-A60F41173CCA}");
// Because each identifier is inline constexpr, it has the same single value in every file that
// includes this header, and no source file needs to define it.
inline constexpr KGuid CLSID_DxfPolyline = KGuid::Parse("{8214AAF3-42D5-48D2-9091-F7A4505C42E8}");
inline constexpr KGuid CLSID_DxfText = KGuid::Parse("{36C8EAB8-7A0D-4B76-B4B7-F864CDDCF20E}");
inline constexpr KGuid CLSID_DxfPiece = KGuid::Parse("{A8692F78-5B25-4915-940D-AC6D4A4BD2A7}");
inline constexpr KGuid CLSID_DxfFile = KGuid::Parse("{196BF892-31C7-4617-809B-33620FAAC628}");
inline constexpr KGuid CLSID_DxfRule = KGuid::Parse("{E9B6AE22-4566-4E9F-B4A4-E8F5DDFCB4C2}");
inline constexpr KGuid CLSID_DxfSizeTable = KGuid::Parse("{54FC5E3B-D44A-4EC5-801B-041763B9DD94}");
