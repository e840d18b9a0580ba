#pragma once

#include <cups/cups.h>

namespace tolvane::print {

// The functions of libcups that the print queues use, loaded with dlopen on
// first use: a run that prints to a file never loads libcups and the dozen
// libraries it brings (TLS, Kerberos, Avahi), which would take a quarter of
// its memory. The members carry the C functions' names and types.
struct CupsApi {
  decltype(&::cupsAddOption) cupsAddOption = nullptr;
  decltype(&::cupsCancelDestJob) cupsCancelDestJob = nullptr;
  decltype(&::cupsConnectDest) cupsConnectDest = nullptr;
  decltype(&::cupsCopyDestInfo) cupsCopyDestInfo = nullptr;
  decltype(&::cupsCreateDestJob) cupsCreateDestJob = nullptr;
  decltype(&::cupsFindDestDefault) cupsFindDestDefault = nullptr;
  decltype(&::cupsFinishDestDocument) cupsFinishDestDocument = nullptr;
  decltype(&::cupsFreeDestInfo) cupsFreeDestInfo = nullptr;
  decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
  decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
  decltype(&::cupsGetDestMediaByName) cupsGetDestMediaByName = nullptr;
  decltype(&::cupsGetDests2) cupsGetDests2 = nullptr;
  decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
  decltype(&::cupsGetOption) cupsGetOption = nullptr;
  decltype(&::cupsLastError) cupsLastError = nullptr;
  decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
  decltype(&::cupsStartDestDocument) cupsStartDestDocument = nullptr;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
  decltype(&::httpClose) httpClose = nullptr;
  decltype(&::httpFlush) httpFlush = nullptr;
  decltype(&::ippErrorString) ippErrorString = nullptr;
  decltype(&::ippGetString) ippGetString = nullptr;
  decltype(&::pwgMediaForLegacy) pwgMediaForLegacy = nullptr;
  decltype(&::pwgMediaForPPD) pwgMediaForPPD = nullptr;
  decltype(&::pwgMediaForPWG) pwgMediaForPWG = nullptr;
  decltype(&::pwgMediaForSize) pwgMediaForSize = nullptr;
};

// libcups's functions; throws PrintError (in Japanese) when libcups cannot be loaded.
const CupsApi& cupsApi();

}  // namespace tolvane::print
