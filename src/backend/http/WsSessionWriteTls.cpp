/*
 * Instantiates the queueing and writing members of WsSession for TlsStream.
 */
#include "backend/http/WsSessionWrite.ipp"

namespace mageborn::backend {

template void WsSession<TlsStream>::Queue(std::string);
template void WsSession<TlsStream>::Write();

}  // namespace mageborn::backend
