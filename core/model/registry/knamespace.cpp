#include "model/registry/knamespace.h"

KNameSpace::~KNameSpace() = default;

KObject* KNameSpace::CreateObject(int) { return nullptr; }
KSource* KNameSpace::CreateSource(int) { return nullptr; }
KDataObject* KNameSpace::CreateData(int) { return nullptr; }
KObjectProperty* KNameSpace::CreateObjectProperty(int) { return nullptr; }
void* KNameSpace::Create(int) { return nullptr; }
