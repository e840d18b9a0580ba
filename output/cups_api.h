// SPDX-License-Identifier: MIT
#pragma once

#include <cups/cups.h>

namespace tolvane::print {

// The functions of libcups that the print queues use, loaded with dlopen on
// first use: a run that prints to a file never loads libcups and the dozen
// libraries it brings (TLS, Kerberos, Avahi), which would take a quarter of
// its memory. The members carry the C functions' names and types.
struct CupsApi {
  decltype(&::cupsAddOption) cupsAddOption = nullptr;
  decltype(&::cupsCopyDestInfo) cupsCopyDestInfo = nullptr;
  decltype(&::cupsCreateDestJob) cupsCreateDestJob = nullptr;
  decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
  decltype(&::cupsEncryption) cupsEncryption = nullptr;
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
  decltype(&::cupsServer) cupsServer = nullptr;
  decltype(&::cupsStartDestDocument) cupsStartDestDocument = nullptr;
  decltype(&::cupsUser) cupsUser = nullptr;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
  decltype(&::httpClose) httpClose = nullptr;
  decltype(&::httpConnect2) httpConnect2 = nullptr;
  decltype(&::httpError) httpError = nullptr;
  decltype(&::httpGetFd) httpGetFd = nullptr;
  decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
  decltype(&::ippAddInteger) ippAddInteger = nullptr;
  decltype(&::ippAddString) ippAddString = nullptr;
  decltype(&::ippAddStrings) ippAddStrings = nullptr;
  decltype(&::ippDelete) ippDelete = nullptr;
  decltype(&::ippErrorString) ippErrorString = nullptr;
  decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
  decltype(&::ippGetBoolean) ippGetBoolean = nullptr;
  decltype(&::ippGetCount) ippGetCount = nullptr;
  decltype(&::ippGetInteger) ippGetInteger = nullptr;
  decltype(&::ippGetStatusCode) ippGetStatusCode = nullptr;
  decltype(&::ippGetString) ippGetString = nullptr;
  decltype(&::ippNewRequest) ippNewRequest = nullptr;
  decltype(&::ippPort) ippPort = nullptr;
  decltype(&::pwgMediaForLegacy) pwgMediaForLegacy = nullptr;
  decltype(&::pwgMediaForPPD) pwgMediaForPPD = nullptr;
  decltype(&::pwgMediaForPWG) pwgMediaForPWG = nullptr;
  decltype(&::pwgMediaForSize) pwgMediaForSize = nullptr;
};

// libcups's functions; throws PrintError (in Japanese) when libcups cannot be loaded.
const CupsApi& cupsApi();

}  // namespace tolvane::print
