#pragma once

#include <string>

class KMaker;
struct KMDxfDocument;

// Imports a BDXF marker file as the controller's whole marker: one new bed
// with a source file of the file's pieces, each placed where the file puts
// it. An empty path asks for the file. 1 on success or when the choice is
// cancelled (nothing changed); 0 with a message when the component is
// missing or the file cannot be read (the marker unchanged), and 0 during an
// automatic run. The old marker goes into the controller's undo first.
int LoadDxfMarker(KMaker& maker, const std::string& path);

// Replaces the controller's marker with the document's pieces; 0 without a
// layer or a selected bed after emptying.
int ConvertDxfMarker(KMaker& maker, const KMDxfDocument& document);
