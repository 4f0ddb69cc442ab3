/*
 * Collects the class identifiers of the plotting server's seven component classes and of its type
 * library. It also includes every interface header, so one include gives a client both the
 * identifiers to create objects with and the interfaces to use them through.
 */
#pragma once

#include "platform/component/kguid.h"
#include "plotserver/interfaces/iicomline.h"
#include "plotserver/interfaces/iiline.h"
#include "plotserver/interfaces/iipoint.h"
#include "plotserver/interfaces/iipolyline.h"
#include "plotserver/interfaces/iiprintfile.h"
#include "plotserver/interfaces/iiprintmanage.h"
#include "plotserver/interfaces/iiprinttext.h"

// Class identifiers of the plotting server and its type library. Each class is
// registered as "Vzplot.<class>" and "Vzplot.<class>.1".
inline constexpr KGuid CLSID_IPolyline = KGuid::Parse("{60F7745C-FF72-424B-856C-2B07199C549C}");
inline constexpr KGuid CLSID_IPoint = KGuid::Parse("{2A6F2606-2439-4194-862C-7B499DC6C26D}");
inline constexpr KGuid CLSID_ILine = KGuid::Parse("{DF495374-A236-49A4-8E7F-2E0A4C78A0F1}");
inline constexpr KGuid CLSID_IComline = KGuid::Parse("{8029A2D0-13B7-4F16-8924-E12F30B1A94B}");
inline constexpr KGuid CLSID_IPrintManage = KGuid::Parse("{C13984C0-1685-4482-BE00-E577C738F4FD}");
inline constexpr KGuid CLSID_IPrintFile = KGuid::Parse("{A818847C-64A0-496F-B8F2-2CE93E44C61D}");
inline constexpr KGuid CLSID_IPrintText = KGuid::Parse("{E28699FA-A3DC-4C7D-B31E-821D3A8C2814}");
// KGuid::Parse runs at compile time here, as a constexpr initialiser requires; the type library's
// identifier sits beside the class ones.
inline constexpr KGuid LIBID_VZPLOTLib = KGuid::Parse("{9621D333-2D33-4FDE-91CD-DEBB78DC3B1F}");
