#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "plotserver/devices/printeroutput.h"
#include "plotserver/interfaces/iiprintfile.h"
#include "plotserver/output/gpolyline.h"
#include "plotserver/server/serverobject.h"

class IPolyline;
class PlotJob;
class PoltObject;
class PoltObjectArray;

struct PenPolyline;

// One plot job: geometry objects (one reference each) with the settings of
// one output. Only polylines are measured, transformed, written and output.
class IPrintFile : public ServerObject<IIPrintFile> {
public:
    static constexpr const char* kPltFilter = "输出文件(*.PLT)|*.PLT|所有文件(*.*)|*.*||";
    static constexpr const char* kOutFilter = "输出文件(*.OUT)|*.OUT|所有文件(*.*)|*.*||";

    HRESULT get_Name(std::string* pVal) override;
    HRESULT put_Name(const char* value) override;
    HRESULT get_Count(int32_t* pVal) override;
    HRESULT put_Count(int32_t value) override;
    HRESULT SetAt(int32_t index, IUnknown* pUnknown) override;
    HRESULT GetAt(int32_t index, IUnknown** ppUnknown) override;
    HRESULT Add(IUnknown* pUnknown) override;
    HRESULT RemoveAt(int32_t index) override;
    HRESULT RemoveAll() override;
    HRESULT Play() override;
    HRESULT Pause() override;
    HRESULT Stop() override;
    HRESULT get_PrintManage(IUnknown** pVal) override;
    HRESULT put_PrintManage(IUnknown* value) override;
    HRESULT get_PlayUser(std::string* pVal) override;
    HRESULT put_PlayUser(const char* value) override;
    HRESULT get_PlayDate(std::string* pVal) override;
    HRESULT put_PlayDate(const char* value) override;
    HRESULT get_PlayState(int32_t* pVal) override;
    HRESULT put_PlayState(int32_t value) override;
    HRESULT get_Scale(double* pVal) override;
    HRESULT put_Scale(double value) override;
    HRESULT get_XOffset(int32_t* pVal) override;
    HRESULT put_XOffset(int32_t value) override;
    HRESULT get_YOffset(int32_t* pVal) override;
    HRESULT put_YOffset(int32_t value) override;
    HRESULT get_FontSize(int32_t* pVal) override;
    HRESULT put_FontSize(int32_t value) override;
    HRESULT MirrorUToD() override;
    HRESULT MirrorLToR() override;
    HRESULT ReadOUTFile(const char* lpszFileName) override;
    HRESULT WriteOUTFile(const char* lpszFileName) override;
    HRESULT ReadPLTFile(const char* lpszFileName) override;
    HRESULT WritePLTFile(const char* lpszFileName) override;
    HRESULT GetRect(double* l, double* t, double* r, double* b) override;
    HRESULT Move(double dx, double dy) override;
    HRESULT Rotate(double v) override;
    HRESULT ResizeData() override;
    HRESULT EmptyData() override;
    HRESULT PrintHP(int32_t hDC, int32_t lPageWidth, int32_t lPageHeight) override;
    HRESULT GetHPPageNum(int32_t lPageWidth, int32_t lPageHeight, int32_t* pVal) override;
    HRESULT Clone(IIPrintFile** pFile) override;

    // Members the queue and the output paths use.
    void SetPoltArray(PoltObjectArray* list) { m_poltArray = list; }
    PoltObjectArray* GetPoltArray() const { return m_poltArray; }
    // Replaces dashed polylines by their pieces and drops polylines of
    // unknown line types; when it changes anything, objects that are not
    // polylines leave the list too (released). Permanent.
    void ExpandLineTypes();
    // Copies the settings into the job and hands it a polyline per polyline,
    // named by its Data in decimal.
    void FillPlotJob(PlotJob& job);
    // A new page job of the polylines, with dashed lines expanded; it replaces
    // the last one. A send in progress shares the job, so replacing or
    // stopping frees nothing under it.
    std::shared_ptr<PlotJob> PreparePlotJob();
    const std::shared_ptr<PlotJob>& GetPlotJob() const { return m_plotJob; }
    // Appends a polyline of the points (two or more) with the pen as Data.
    void AppendPolyline(const GPolyline& points, int32_t pen);

    // The polyline behind an object of the list; null for other objects.
    static IPolyline* AsPolyline(IUnknown* object);

protected:
    void ReleaseContents() override;

private:
    template <class Function>
    void ForEachPolyline(Function function);
    // The roll print of a printer model: the box taken first, then the
    // dashed lines replaced, a job filled and printed.
    void PrintRoll(PoltObject& profile, const PrinterOutput::Model& model);
    // Printer pages of a job of the file for the current profile, counted
    // and drawn when a handle is given; 0 without a profile.
    int LayoutPrinterPages(int32_t pageWidth, int32_t pageHeight, const int* hDC);
    // Box of every point, (0,0,0,0) without points.
    void Bounds(double& l, double& t, double& r, double& b);
    std::vector<PenPolyline> CollectPolylines();
    // Replaces the list by new polylines made from read records.
    void TakeOver(const std::vector<PenPolyline>& read);

    IUnknown* m_printManage = nullptr;
    std::string m_name;
    std::vector<IUnknown*> m_objects;
    std::string m_playUser;
    std::string m_playDate;
    std::atomic<int32_t> m_playState = 0;  // written by send threads too
    double m_scale = 0;
    int32_t m_xOffset = 0;
    int32_t m_yOffset = 0;
    int32_t m_fontSize = 0;
    PoltObjectArray* m_poltArray = nullptr;  // the queue's, not owned
    std::shared_ptr<PlotJob> m_plotJob;
};
