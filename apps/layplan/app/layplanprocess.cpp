/*
 * Wires the undo manager to the controller only after both members exist, and unwires it first on
 * teardown.
 */
#include "apps/layplan/app/layplanprocess.h"

#include "apps/layplan/app/layplantitles.h"

LayplanProcess::LayplanProcess(const std::filesystem::path& programFolder)
    : m_registryBase(LayplanTitles::kRegistryBase),
      m_undoManage(m_maker),
      m_dataLib({m_systemSetting, m_nameSpace, m_sizeTable, m_background}, programFolder) {
    m_maker.SetUndoManage(&m_undoManage);
}

// m_undoManage is declared after m_maker, so it is destroyed first and must be unlinked here.
LayplanProcess::~LayplanProcess() { m_maker.SetUndoManage(nullptr); }
