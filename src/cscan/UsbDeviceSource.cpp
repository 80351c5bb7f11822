#include "cscan/UsbDeviceSource.h"

#include "config/ModelRegistry.h"
#include "cscan/CScanSession.h"
#include "cscan/LibusbDevice.h"
#include "cscan/SimulatedUsbDevice.h"

UsbDeviceSource realUsbDevices()
{
    return [] { return std::make_unique<LibusbDevice>(); };
}

UsbDeviceSource simulatedUsbDevices()
{
    return [] {
        // The simulated instrument's trace fits the model the C-scan
        // instruments are taken for.
        InstrumentModel model;
        selectModelForIdentifier(model, QString::fromLatin1(CScanSession::InstrumentIdentifier));
        return std::make_unique<SimulatedUsbDevice>(model.tracePoints, model.pixelsPerPercent);
    };
}
