/*
 * Builds the data library from references to members declared before it, so every object it
 * installs into the registry already exists.
 */
#include "apps/draftor/app/draftorprocess.h"

DraftorProcess::DraftorProcess(const std::filesystem::path& programFolder)
    : m_dataLib({m_shapeTable, m_systemSetting, m_nameSpace, m_errorManage, m_actionManage,
                 m_undoManage, m_sizeTable, m_background, m_simpleData},
                programFolder) {}

DraftorProcess::~DraftorProcess() = default;
