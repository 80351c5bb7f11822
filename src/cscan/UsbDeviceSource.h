#pragma once
#include "cscan/UsbDevice.h"

#include <functional>
#include <memory>

// Where the C-scan window's device comes from. The program chooses once, at
// start-up: the instrument on USB through libusb, or (--simulated-usb) a
// simulated instrument that streams a moving echo, so the window can be
// shown without hardware. Each opening of the window gets a fresh device.
using UsbDeviceSource = std::function<std::unique_ptr<UsbDevice>()>;

UsbDeviceSource realUsbDevices();
UsbDeviceSource simulatedUsbDevices();
